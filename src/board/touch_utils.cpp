#include "board/touch_utils.h"

#include <memory>

#include "engine/app.h"
#include "engine/connection.h"
#include "engine/finger.h"
#include "engine/gestures.h"
#include "engine/shared_state_store.h"
#include "engine/wait.h"

namespace gallop::board {

TouchUtils::State& TouchUtils::CurrentState() {
    // The flag lives in the current app, so devices hosted in one process stay apart.
    return engine::App::Require().SharedState().Get<State>(STATE_NAME);
}

bool TouchUtils::isTouched() {
    return CurrentState().isTouched;
}

engine::Routine TouchUtils::WaitForTap() {
    engine::App& app = engine::App::Require();
    auto tapped = std::make_shared<bool>(false);
    auto listener = std::make_shared<engine::Connection>();
    // The one-time listener: it unsubscribes itself on the first tap.
    *listener = app.GetGestures().fingerTap.Connect(
        [tapped, link = std::weak_ptr<engine::Connection>(listener)](const engine::Finger&) {
            *tapped = true;
            CurrentState().isTouched = true;
            if (const std::shared_ptr<engine::Connection> connection = link.lock()) {
                connection->Disconnect();
            }
        });
    CurrentState().isTouched = false;
    engine::Wait tap = engine::Wait::Until([tapped] { return *tapped; });
    co_await tap;
    CurrentState().isTouched = false;
}

}  // namespace gallop::board
