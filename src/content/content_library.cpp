#include "content/content_library.h"

#include "content/board_props.h"
#include "content/boot_scene.h"
#include "content/finished_label.h"
#include "content/game_scene.h"
#include "content/procedural_sprites.h"
#include "content/showcase_scene.h"
#include "content/sound_synth.h"
#include "content/turn_banners.h"
#include "engine/app.h"
#include "engine/audio_clip_library.h"
#include "engine/render/texture_library.h"
#include "engine/shared_state_store.h"

namespace gallop::content {

void ContentLibrary::Register(engine::App& app) {
    BoardProps::Register(app);
    FinishedLabel::Register(app);
    ShowcaseScene::Register(app);
    GameScene::Register(app);
    BootScene::Register(app);
    SoundSynth::Register(
        app.SharedState().Get<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME));
}

void ContentLibrary::RegisterSprites(engine::App& app) {
    auto& library = app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    if (library.Find("Sprites/Frame") == nullptr) {
        ProceduralSprites::Register(library);
    }
    if (library.Find(TurnBanners::YourTurnBannerName(TurnBanners::LANGUAGES[0])) == nullptr) {
        TurnBanners::Register(app);
    }
}

}  // namespace gallop::content
