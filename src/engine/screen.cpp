/*
 * Static screen queries, each read from the display of the app App::Require() returns, so no value
 * is kept between calls.
 */
#include "engine/screen.h"

#include "engine/app.h"
#include "engine/display.h"

namespace gallop::engine {

int Screen::Width() { return App::Require().GetDisplay().Width(); }
int Screen::Height() { return App::Require().GetDisplay().Height(); }
float Screen::Dpi() { return App::Require().GetDisplay().Dpi(); }
Rect Screen::SafeArea() { return App::Require().GetDisplay().SafeArea(); }

}  // namespace gallop::engine
