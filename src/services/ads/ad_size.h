#pragma once

#include <glm/vec2.hpp>

namespace gallop::services::ads {

// A banner's size in density-independent points (dp, 160 to the inch), as ad networks define
// them: the standard 320x50 banner, the smart banner (the screen's width, a height chosen by
// the screen's height) and the anchored adaptive banner (a given width, a height chosen for it
// within what the screen allows).
class AdSize {
  public:
    enum class Kind { STANDARD, SMART, ANCHORED_ADAPTIVE };
    // A width that means "the whole width of the screen".
    static constexpr int FULL_WIDTH = -1;

    static AdSize Banner() { return AdSize(Kind::STANDARD, 320, 50); }
    static AdSize SmartBanner() { return AdSize(Kind::SMART, FULL_WIDTH, 0); }
    // `width` in dp, or FULL_WIDTH; the height follows the screen the banner shows on.
    static AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
        return AdSize(Kind::ANCHORED_ADAPTIVE, width, 0);
    }

    Kind GetKind() const { return kind; }
    // In dp, or FULL_WIDTH.
    int Width() const { return width; }
    // In dp; 0 when the screen decides it.
    int Height() const { return height; }

    // The size in dp on a screen of `screen` dp: a smart banner is 32 dp tall on a screen up to
    // 400 dp tall, 50 up to 720 and 90 above; an adaptive one is a sixth of its width and a bit
    // (50 to 90 dp) but never more than 15 % of the screen's height (and at least 32).
    glm::vec2 Resolve(glm::vec2 screen) const;

    friend bool operator==(const AdSize&, const AdSize&) = default;

  private:
    AdSize(Kind kind, int width, int height) : kind(kind), width(width), height(height) {}

    Kind kind;
    int width;
    int height;
};

}  // namespace gallop::services::ads
