/*
 * Makes an app current for this object's lifetime, then restores the previous one.
 */
#include "engine/app_scope.h"

#include "engine/app.h"

namespace gallop::engine {

AppScope::AppScope(App& app) : previous(App::current) { App::current = &app; }

AppScope::~AppScope() { App::current = previous; }

}  // namespace gallop::engine
