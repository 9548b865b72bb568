/*
 * Checks the 64-bit signatures that stand for what a frame shows, taken separately for the scene,
 * the overlay and the UI canvas. Each test records a signature, steps without changes to see it
 * hold, then makes one visible change at a time and expects a new value.
 */
#include "engine/gl/frame_signature.h"

#include <gtest/gtest.h>

#include "content/content_manifest.h"
#include "content/showcase_scene.h"
#include "engine/app/gui.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"
#include "engine/ui/image.h"

namespace gallop::engine::gl {
namespace {

// Gives the overlay a text that the test can change from outside.
class Caption : public Component {
  public:
    std::string text = "Ready";

  protected:
    void OnGUI() override { Gui::Label({10, 10, 200, 40}, text); }
};

TEST(FrameSignatureTest, StillFramesMatchAndAnyVisibleChangeDoesNot) {
    TestDriver driver;
    content::ContentManifest::Register(driver.GetApp());
    driver.LoadScene(content::ShowcaseScene::NAME);
    auto& caption = SceneObject::Create("Caption").AddComponent<Caption>();
    driver.Step(3);
    App& app = driver.GetApp();
    const std::uint64_t scene = FrameSignature::Scene(app);
    const std::uint64_t overlay = FrameSignature::Overlay(app);
    driver.Step(5);
    EXPECT_EQ(FrameSignature::Scene(app), scene);
    EXPECT_EQ(FrameSignature::Overlay(app), overlay);

    SceneObject* piece = SceneObject::Find("Pieces/R1");
    ASSERT_NE(piece, nullptr);
    piece->GetTransform().Translate({0, 0.1f, 0});
    // Taken without a step, so the signature must read the transforms as they are now.
    const std::uint64_t moved = FrameSignature::Scene(app);
    EXPECT_NE(moved, scene);

    SceneObject::Find("Pieces/R1/model")->GetComponent<MeshRenderer>()->GetMaterial().color.a =
        0.5f;
    // Compared with `moved`, since the shifted piece alone already makes it differ from `scene`.
    EXPECT_NE(FrameSignature::Scene(app), moved);

    caption.text = "Go";
    // OnGUI has to run again before the new text can reach the overlay.
    driver.Step(1);
    EXPECT_NE(FrameSignature::Overlay(app), overlay);
}

// The showcase's canvas: a still UI keeps its signature; a tint, a repainted sprite texture or
// a hidden canvas changes it.
TEST(FrameSignatureTest, UiCanvasChangesAreSeen) {
    TestDriver driver;
    content::ContentManifest::Register(driver.GetApp());
    driver.LoadScene(content::ShowcaseScene::NAME);
    driver.Step(3);
    App& app = driver.GetApp();
    const std::uint64_t still = FrameSignature::Ui(app);
    driver.Step(3);
    EXPECT_EQ(FrameSignature::Ui(app), still);

    auto* strip = SceneObject::Find(std::string(content::ShowcaseScene::UI_NAME) + "/Strip")
                      ->GetComponent<ui::Image>();
    strip->SetColor({1, 1, 1, 1});
    driver.Step(1);
    const std::uint64_t tinted = FrameSignature::Ui(app);
    EXPECT_NE(tinted, still);

    // Same quads, new pixels: the texture's version is part of the signature.
    auto& library = app.SharedState().Get<TextureLibrary>(TextureLibrary::NAME);
    // The library hands out const textures, so the cast is needed to repaint a pixel. No step
    // follows, which leaves the texture as the only change.
    std::const_pointer_cast<Texture>(library.Find("Sprites/Panel"))->SetPixel(0, 0, {0, 0, 0, 1});
    EXPECT_NE(FrameSignature::Ui(app), tinted);
    const std::uint64_t repainted = FrameSignature::Ui(app);

    // Hiding the canvas is compared with the repainted state, so the earlier changes cannot make
    // this check pass.
    SceneObject::Find(content::ShowcaseScene::UI_NAME)->SetActive(false);
    EXPECT_NE(FrameSignature::Ui(app), repainted);
}

}  // namespace
}  // namespace gallop::engine::gl
