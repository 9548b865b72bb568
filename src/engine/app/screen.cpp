/*
 * Reads the current app's display on each call, so overrides show at once; without a current app
 * each call throws std::logic_error.
 */
#include "engine/app/screen.h"

#include "engine/app/app.h"
#include "engine/app/display.h"

namespace gallop::engine::inline app {

int Screen::Width() {
    return App::Require().GetDisplay().Width();
}
int Screen::Height() {
    return App::Require().GetDisplay().Height();
}
float Screen::Dpi() {
    return App::Require().GetDisplay().Dpi();
}
Rect Screen::SafeArea() {
    return App::Require().GetDisplay().SafeArea();
}

}  // namespace gallop::engine::app
