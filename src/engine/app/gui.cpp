/*
 * Forwards each call to the draw list of the thread's current app, and throws std::logic_error if
 * there is none. Step clears the list just before OnGUI, so commands added in earlier phases are
 * lost.
 */
#include "engine/app/gui.h"

#include "engine/app/app.h"
#include "engine/app/gui_draw_list.h"

namespace gallop::engine::inline app {

void Gui::SetDepth(int depth) {
    App::Require().GetGui().SetDepth(depth);
}

void Gui::DrawRect(const Rect& rect, const Color& color) {
    App::Require().GetGui().DrawRect(rect, color);
}

void Gui::DrawTexture(const Rect& rect, const std::string& texture, const Color& tint) {
    App::Require().GetGui().DrawTexture(rect, texture, tint);
}

void Gui::Label(const Rect& rect, const std::string& text, const Color& color) {
    App::Require().GetGui().Label(rect, text, color);
}

}  // namespace gallop::engine::app
