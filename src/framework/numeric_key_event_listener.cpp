/*
 * Pairs keys with events in a table and scans it each update.
 */
#include "framework/numeric_key_event_listener.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/input/key.h"

namespace gallop::framework {

void NumericKeyEventListener::Update() {
    using engine::Key;
    // Row order is firing order. Keep the size equal to the number of rows: std::array fills
    // missing rows with null event pointers, which the loop below could dereference.
    const std::array<std::pair<Key, engine::VoidEvent*>, 12> keys = {{
        {Key::DIGIT_1, &OnNum1},
        {Key::DIGIT_2, &OnNum2},
        {Key::DIGIT_3, &OnNum3},
        {Key::DIGIT_4, &OnNum4},
        {Key::DIGIT_5, &OnNum5},
        {Key::DIGIT_6, &OnNum6},
        {Key::DIGIT_7, &OnNum7},
        {Key::DIGIT_8, &OnNum8},
        {Key::DIGIT_9, &OnNum9},
        {Key::DIGIT_0, &OnNum0},
        {Key::MINUS, &OnMinus},
        {Key::EQUALS, &OnEqual},
    }};
    for (const auto& [key, event] : keys) {
        if (engine::Input::GetKeyDown(key)) {
            event->Invoke();
        }
    }
}

}  // namespace gallop::framework
