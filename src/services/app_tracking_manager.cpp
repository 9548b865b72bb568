#include "services/app_tracking_manager.h"

#include <fmt/format.h>

#include <utility>

#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/player_prefs_utils.h"
#include "services/popup_dummy_app_tracking_native.h"
#include "services/popup_ios_app_tracking_explain.h"

namespace gallop::services {

using framework::LogUtils;
using framework::PlayerPrefsUtils;
using Status = AppTrackingAuthorizationStatus;

namespace {

// Serves as the default for a missing key and is not saved here, so a stored ALLOWED or DENIED
// means the question was answered.
constexpr int NOT_DECIDED = -1;
constexpr int ALLOWED = 1;
constexpr int DENIED = 0;

}  // namespace

AppTrackingManager& AppTrackingManager::Instance() {
    // Each app has its own, so several apps (devices) in one process each ask for themselves.
    return engine::Resources::Shared<AppTrackingManager>(std::string(LOG_TAG));
}

bool AppTrackingManager::IsPlatformIos() {
    return engine::Platform::Current() == engine::RuntimePlatform::IOS;
}

bool AppTrackingManager::IsPlatformEditor() {
    return engine::Platform::Current() == engine::RuntimePlatform::MACOS_EDITOR;
}

bool AppTrackingManager::StandInNotDetermined() {
    return PlayerPrefsUtils::LoadInt(PrefKeyAttConsentEditor, NOT_DECIDED) == NOT_DECIDED;
}

bool AppTrackingManager::IsAppTrackingNotDetermined() {
    if (IsPlatformIos() && Instance().authorization) {
        return Instance().authorization->Status() == Status::NOT_DETERMINED;
    }
    if (IsPlatformIos() || IsPlatformEditor()) {
        return StandInNotDetermined();
    }
    return false;
}

void AppTrackingManager::SetPopupExplainTemplate(std::string templatePath) {
    Instance().popupExplainTemplate = std::move(templatePath);
}

void AppTrackingManager::SetTrackingAuthorization(
    std::shared_ptr<ITrackingAuthorization> authorization) {
    Instance().authorization = std::move(authorization);
}

void AppTrackingManager::RequestAppTrackingAuthorization(
    std::function<void()> onRequestDone, std::function<void(bool)> onNewAuthorizationReceived) {
    AppTrackingManager& manager = Instance();
    // Stored before any popup is shown, because the answer comes back through the instance and not
    // through this call.
    manager.OnAuthorizationDone = std::move(onRequestDone);
    manager.OnNewAuthorizationReceived = std::move(onNewAuthorizationReceived);
    const bool asks = IsPlatformIos() || IsPlatformEditor();
    if (asks && IsAppTrackingNotDetermined()) {
        LogUtils::Log(LOG_TAG, "AppTracking has NOT determined");
        if (!manager.popupExplainTemplate.empty()) {
            ShowPopupExplain();
        } else {
            ShowNativeAppTrackingRequestDialog();
        }
        // Completion is not reported here; it waits for OnAuthorizationRequestDone, which may come
        // long after this call has returned.
        return;
    }
    if (asks) {
        LogUtils::Log(LOG_TAG, IsPlatformEditor()
                                   ? "AppTracking was determined before and is not asked again "
                                     "(clear the preference store to ask again)"
                                   : "AppTracking was determined before and is not asked again");
    }
    // Reached when the platform does not ask or the decision was made earlier, so the caller can
    // continue without a prompt. An empty callback is allowed.
    if (manager.OnAuthorizationDone) {
        manager.OnAuthorizationDone();
    }
}

void AppTrackingManager::ShowPopupExplain() {
    LogUtils::Log(std::string(LOG_TAG) + " ShowPopupExplain");
    const std::string& path = Instance().popupExplainTemplate;
    engine::SceneObject* object = engine::Resources::Instantiate(path);
    // A missing prefab and a prefab without the component both give null, so one check below
    // covers the two cases.
    auto* popup = object != nullptr ? object->GetComponent<PopupIosAppTrackingExplain>() : nullptr;
    if (popup == nullptr) {
        // Without its explanation the question is still asked.
        LogUtils::Error(LOG_TAG, "no explanation popup at '" + path + "'");
        ShowNativeAppTrackingRequestDialog();
        return;
    }
    // The prompt follows only when the popup reports that the explanation is done. The listener
    // captures nothing, since the next step looks up the instance itself.
    popup->OnExplainDone.AddListener([] { ShowNativeAppTrackingRequestDialog(); });
}

void AppTrackingManager::ShowNativeAppTrackingRequestDialog() {
    LogUtils::Log(std::string(LOG_TAG) + " ShowNativeAppTrackingRequestDialog");
    // The same test as in IsAppTrackingNotDetermined, so the side that reported the open decision
    // is also the side that asks. Change the two together.
    if (IsPlatformIos() && Instance().authorization) {
        Instance().authorization->RequestAuthorization(
            [](Status status) { OnAuthorizationRequestDone(status); });
        return;
    }
    ShowStandInDialog();
}

void AppTrackingManager::ShowStandInDialog() {
    engine::SceneObject* object = engine::Resources::Instantiate(DummyDialogResDir);
    auto* dialog =
        object != nullptr ? object->GetComponent<PopupDummyAppTrackingNative>() : nullptr;
    if (dialog == nullptr) {
        // Nothing can answer: the request stays open, as the system's prompt would.
        LogUtils::Error(LOG_TAG, fmt::format("Error: {0} prefab not found!", DummyDialogResDir));
        return;
    }
    dialog->OnAllowed.AddListener([] {
        // Saved before the callbacks run, so a handler that checks the status again already finds
        // the decision made.
        PlayerPrefsUtils::SaveInt(PrefKeyAttConsentEditor, ALLOWED);
        OnAuthorizationRequestDone(Status::AUTHORIZED);
    });
    dialog->OnDenied.AddListener([] {
        PlayerPrefsUtils::SaveInt(PrefKeyAttConsentEditor, DENIED);
        OnAuthorizationRequestDone(Status::DENIED);
    });
}

void AppTrackingManager::OnAuthorizationRequestDone(Status status) {
    LogUtils::Log(
        fmt::format("{0} OnNewAuthorizationReceived with status: {1}", LOG_TAG, ToString(status)));
    // Moved out first: a handler may start the next request.
    auto received = std::move(Instance().OnNewAuthorizationReceived);
    auto done = std::move(Instance().OnAuthorizationDone);
    // The answer goes out before completion, so code waiting for completion can rely on it. Only
    // AUTHORIZED counts as allowed: RESTRICTED, DENIED and NOT_DETERMINED all arrive as false.
    if (received) {
        received(status == Status::AUTHORIZED);
    }
    if (done) {
        done();
    }
}

}  // namespace gallop::services
