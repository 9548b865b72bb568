/*
 * Paints a golden pill bearing a localised word and shows it on a quad with a billboard component.
 * BadgeTexture looks in the shared texture library first and paints only when the current language
 * has no badge yet; Build then cuts the quad to the texture's proportions, so a longer word gives
 * a wider label of the same height. Terms, fonts and textures all come from the App, which must
 * exist before Build is called.
 */
#include "content/finished_label.h"

#include <algorithm>
#include <cmath>

#include "content/mesh_builder.h"
#include "content/sprite_painter.h"
#include "content/text_painter.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/log.h"
#include "engine/localisation/localizer.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/font_library.h"

namespace gallop::content {
namespace {

constexpr const char* LOG_TAG = "FinishedLabel";
constexpr float TEXT_SIZE = 64.0f;
constexpr int TEXTURE_HEIGHT = 112;

}  // namespace

std::shared_ptr<const engine::Texture> FinishedLabel::BadgeTexture(engine::App& app) {
    engine::Localizer& terms = app.GetLocalizer();
    // The language is part of the key, so each language gets a badge of its own.
    const std::string name = "Textures/FinishedLabel_" + terms.CurrentLanguage();
    auto& library = app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    if (auto painted = library.Find(name)) {
        return painted;
    }
    const std::string text = terms.Get(TERM);
    engine::ui::Font* font =
        app.SharedState()
            .Get<engine::ui::FontLibrary>(engine::ui::FontLibrary::SHARED_STATE_NAME)
            .DefaultBold();
    float textWidth = 0.0f;
    if (font != nullptr) {
        // The final width depends on the text, so the text is measured first with a painter on a
        // throwaway texture of one pixel.
        engine::Texture probe(1, 1);
        textWidth = TextPainter(probe, *font).Width(text, TEXT_SIZE);
    } else {
        engine::Log::ErrorOnce("finished-label-font", LOG_TAG,
                               "no bold font: the label shows no words");
    }
    const int height = TEXTURE_HEIGHT;
    // A text 100 wide gives 100 + 1.2 * 112 = 234.4, rounded up to 235. Texts up to 89.6 wide, or
    // a missing font, get the minimum of 2 * 112 = 224.
    const int width =
        static_cast<int>(std::ceil(std::max(2.0f * height, textWidth + 1.2f * height)));
    auto texture = std::make_shared<engine::Texture>(width, height, engine::Color{1, 1, 1, 0});
    SpritePainter paint(*texture);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    paint.RoundedRect({2, 2}, {w - 2, h - 2}, h * 0.5f - 2, {0.62f, 0.34f, 0.04f, 1});
    paint.RoundedRect({8, 8}, {w - 8, h - 8}, h * 0.5f - 8, {1.0f, 0.76f, 0.18f, 1});
    paint.RoundedRect({16, h * 0.55f}, {w - 16, h - 14}, h * 0.5f - 20, {1.0f, 0.87f, 0.5f, 1});
    if (font != nullptr) {
        TextPainter(*texture, *font)
            .DrawCentred(text, {w * 0.5f, h * 0.5f}, TEXT_SIZE, {1, 1, 1, 1}, 4.0f,
                         {0.5f, 0.26f, 0.02f, 1});
    }
    library.Add(name, texture);
    return texture;
}

void FinishedLabel::Build(engine::SceneObject& root) {
    const auto texture = BadgeTexture(engine::App::Require());
    MeshBuilder quad;
    // The height is fixed and the width follows the texture: 235 by 112 pixels makes a quad about
    // 2.1 times as wide as it is high, so the letters are not stretched.
    quad.Billboard(
        {HEIGHT * static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()),
         HEIGHT});
    engine::Material material;
    material.texture = texture;
    material.transparent = true;
    material.unlit = true;
    material.doubleSided = true;
    root.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(quad.Take()),
                                            std::move(material));
    root.AddComponent<engine::Billboard>();
}

}  // namespace gallop::content
