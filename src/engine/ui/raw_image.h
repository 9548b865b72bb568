#pragma once

#include <cstdint>

#include "engine/base/rect.h"
#include "engine/ui/graphic.h"

namespace gallop::engine::ui {

// A texture drawn with a free texture rectangle: positions and sizes beyond 0..1 repeat the
// texture, which is how tiled backgrounds scroll.
class RawImage : public Graphic {
  public:
    std::uint32_t TextureId() const { return textureId; }
    void SetTextureId(std::uint32_t value) { textureId = value; }
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value) { uvRect = value; }

    void Populate(DrawList& list, const DrawContext& context) override;

  private:
    std::uint32_t textureId = 0;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace gallop::engine::ui
