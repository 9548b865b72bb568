#include "board/touch_utils.h"

#include <memory>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/connection.h"
#include "engine/input/finger.h"
#include "engine/input/gestures.h"
#include "engine/routine/wait.h"

namespace gallop::board {

// On the first tap it marks its waiter and the shared flag, then unsubscribes itself.
struct TouchUtils::OneTimeTouchListener {
    std::shared_ptr<bool> tapped;
    std::weak_ptr<engine::Connection> link;

    void operator()(const engine::Finger& /*finger*/) const {
        *tapped = true;
        CurrentState().isTouched = true;
        if (const std::shared_ptr<engine::Connection> connection = link.lock()) {
            connection->Disconnect();
        }
    }
};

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
    *listener = app.GetGestures().fingerTap.Connect(OneTimeTouchListener{tapped, listener});
    CurrentState().isTouched = false;
    engine::Wait tap = engine::Wait::Until([tapped] { return *tapped; });
    co_await tap;
    CurrentState().isTouched = false;
}

}  // namespace gallop::board
