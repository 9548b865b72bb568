#include "content/content_library.h"

#include "content/board_props.h"
#include "content/game_scene.h"
#include "content/showcase_scene.h"
#include "content/sound_synth.h"
#include "engine/app.h"
#include "engine/audio_clip_library.h"
#include "engine/shared_state_store.h"

namespace gallop::content {

void ContentLibrary::Register(engine::App& app) {
    BoardProps::Register(app);
    ShowcaseScene::Register(app);
    GameScene::Register(app);
    SoundSynth::Register(
        app.SharedState().Get<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME));
}

}  // namespace gallop::content
