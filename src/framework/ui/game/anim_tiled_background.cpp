/*
 * Scrolls a texture by moving the origin of the image's texture rectangle. Update gathers unscaled
 * time and takes one step once delayUpdate is reached.
 */
#include "framework/ui/game/anim_tiled_background.h"

#include "engine/app/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/raw_image.h"

namespace gallop::framework::ui::game {

engine::ui::RawImage* AnimTiledBackground::RawImage() const {
    return rawImage.Get();
}
void AnimTiledBackground::SetRawImage(engine::ui::RawImage* image) {
    rawImage = engine::Ref<engine::ui::RawImage>(image);
}

void AnimTiledBackground::Awake() {
    if (!rawImage)
        rawImage = engine::Ref<engine::ui::RawImage>(GetComponent<engine::ui::RawImage>());
}

void AnimTiledBackground::Update() {
    timeElapsed += engine::Time::UnscaledDeltaTime();
    if (timeElapsed < delayUpdate)
        return;
    // Time beyond the delay is dropped: with a delay of 0.1 and frames of 0.04 s, a step comes on
    // every third frame, at 0.12 s.
    timeElapsed = 0.0f;
    offset += scrollSpeed;
    if (engine::ui::RawImage* image = rawImage.Get()) {
        // Width and height are kept, so the tiling density does not change.
        const engine::Rect current = image->UvRect();
        image->SetUvRect({offset.x, offset.y, current.width, current.height});
    }
}

}  // namespace gallop::framework::ui::game
