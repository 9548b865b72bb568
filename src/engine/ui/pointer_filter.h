#pragma once

namespace gallop::engine::ui {

// What a graphic does with the pointers that reach it (hit testing goes from the last drawn
// down):
//   STOP    it is hit: nothing below sees the pointer; each event goes to the nearest handler
//           on its object or above it, or is swallowed when there is none (panels, blockers).
//   PASS    it takes the events a handler on its object or above it takes, and lets the others
//           go on to what lies below (a strip of buttons over the board).
//   IGNORE  never hit: pointers fall through (texts, icons, decoration).
enum class PointerFilter { STOP, PASS, IGNORE };

}  // namespace gallop::engine::ui
