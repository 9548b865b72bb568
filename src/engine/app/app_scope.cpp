/*
 * Each scope keeps the pointer it replaced, so nested scopes must end in reverse order.
 */
#include "engine/app/app_scope.h"

#include "engine/app/app.h"

namespace gallop::engine::inline app {

AppScope::AppScope(App& app) : previous(App::current) {
    App::current = &app;
}

AppScope::~AppScope() {
    App::current = previous;
}

}  // namespace gallop::engine::app
