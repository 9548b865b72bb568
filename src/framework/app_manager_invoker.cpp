/*
 * Lets a scene component start the common service in Awake and clear its fresh-start flag on
 * request.
 */
#include "framework/app_manager_invoker.h"

#include "framework/app_common_manager.h"

namespace gallop::framework {

void AppManagerInvoker::Awake() {
    AppCommonManager::CreateInstance();
}

void AppManagerInvoker::TurnOffFreshStart() {
    AppCommonManager::FreshStartOff();
}

}  // namespace gallop::framework
