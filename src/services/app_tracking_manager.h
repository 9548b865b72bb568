#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/app_tracking_authorization_status.h"

namespace gallop::services {

// The tracking-consent step, one per app. On a device that asks (an iPhone, or the macOS
// editor) and while the decision is open, it shows the explanation popup when a template is
// set, then the system's prompt, and reports the answer; otherwise it reports completion at
// once. Without the system's own interface (every desktop build) the prompt is the stand-in
// dialog "Prefabs/DummyAppTrackingNativeDialog", whose answer is kept under
// "editor_att_consent" (absent: not decided, 1 allowed, 0 denied); clearing the preference
// store asks again.
class AppTrackingManager {
  public:
    static constexpr std::string_view LOG_TAG = "AppTrackingManager";
    static constexpr std::string_view PrefKeyAttConsentEditor = "editor_att_consent";
    static constexpr const char* DummyDialogResDir = "Prefabs/DummyAppTrackingNativeDialog";

    // The operating system's side: its current status and its prompt, which reports the new
    // status on the main thread.
    class ITrackingAuthorization {
      public:
        virtual ~ITrackingAuthorization() = default;
        virtual AppTrackingAuthorizationStatus Status() const = 0;
        virtual void RequestAuthorization(
            std::function<void(AppTrackingAuthorizationStatus)> completion) = 0;
    };

    static AppTrackingManager& Instance();

    // onRequestDone runs exactly once, at the end; onNewAuthorizationReceived(allowed) only when
    // a prompt was answered, just before it. A later request replaces both.
    static void RequestAppTrackingAuthorization(
        std::function<void()> onRequestDone, std::function<void(bool)> onNewAuthorizationReceived);
    static bool IsAppTrackingNotDetermined();
    static bool IsPlatformIos();
    static bool IsPlatformEditor();
    // A template path; empty: no explanation.
    static void SetPopupExplainTemplate(std::string templatePath);
    // Installs the system's interface on an iPhone build; null: the stand-in prompt.
    static void SetTrackingAuthorization(std::shared_ptr<ITrackingAuthorization> authorization);

    static void ShowPopupExplain();
    static void ShowNativeAppTrackingRequestDialog();
    static void OnAuthorizationRequestDone(AppTrackingAuthorizationStatus status);

    std::function<void(bool)> OnNewAuthorizationReceived;
    std::function<void()> OnAuthorizationDone;
    std::string popupExplainTemplate;

  private:
    static bool StandInNotDetermined();
    static void ShowStandInDialog();

    std::shared_ptr<ITrackingAuthorization> authorization;
};

}  // namespace gallop::services
