#pragma once

namespace gallop::framework::ui {

// The screen's safe area (the part clear of notches and rounded corners), in screen pixels.
// The distances assume equal insets on both sides: a top notch alone yields half of it.
class SafeAreaUtils {
  public:
    static bool HasSafeAreaDistanceHorizontal();
    static bool HasSafeAreaDistanceVertical();
    static float DistanceSafeAreaToScreenHorizontal();
    static float DistanceSafeAreaToScreenVertical();
};

}  // namespace gallop::framework::ui
