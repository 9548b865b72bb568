#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gallop::engine::ui {

// A sprite stretched over its rectangle, tinted by its colour. The override sprite, when
// set, shows instead of the sprite (toggles swap their look this way and keep the authored
// sprite). Without any sprite the rectangle is filled with the colour. A SLICED image keeps
// its sprite's border unstretched (corners as they are, edges stretched one way only) and
// stretches the centre: frames and buttons of any size from one small sprite.
class Image : public Graphic {
  public:
    enum class Type { SIMPLE, SLICED };
    Type GetType() const { return type; }
    // A sprite without a border draws as SIMPLE.
    void SetType(Type value) { type = value; }

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Sprite> value) { sprite = std::move(value); }
    const std::shared_ptr<const Sprite>& OverrideSprite() const { return overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<const Sprite> value) {
        overrideSprite = std::move(value);
    }
    // The override sprite when set, else the sprite.
    const Sprite* ActiveSprite() const;
    bool PreserveAspect() const { return preserveAspect; }
    // Fits the sprite inside the rectangle keeping its proportions.
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    // A filled image shows only the first fillAmount (0..1) of itself along the fill
    // direction, rectangle and texture cropped alike: progress and loading bars.
    enum class FillMethod { NONE, HORIZONTAL, VERTICAL };
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod method) { fillMethod = method; }
    float FillAmount() const { return fillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float value);
    bool FillReversed() const { return fillReversed; }
    // Fills from the right (or top) instead of the left (or bottom).
    void SetFillReversed(bool value) { fillReversed = value; }

    // Sizes the rectangle to the active sprite's pixel size; no sprite changes nothing.
    void SetNativeSize();

    void Populate(DrawList& list, const DrawContext& context) override;
    float PreferredWidth() override;
    float PreferredHeight(float width) override;

  private:
    void PopulateSliced(DrawList& list, const DrawContext& context, const Sprite& active);
    void AddQuad(DrawList& list, const DrawContext& context, const Rect& r, const Rect& uv) const;

    Type type = Type::SIMPLE;
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const Sprite> overrideSprite;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::NONE;
    float fillAmount = 1.0f;
    bool fillReversed = false;
};

}  // namespace gallop::engine::ui
