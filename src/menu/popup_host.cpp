/*
 * Joins the addresses to share into one text and turns each button into a hide followed by its
 * event.
 */
#include "menu/popup_host.h"

#include "engine/ui/text.h"
#include "framework/log_utils.h"

namespace gallop::menu {

void PopupHost::SetAddresses(const std::vector<std::string>& addresses) {
    std::string lines;
    for (const std::string& address : addresses) {
        // The break is added only once there is text, so two addresses get one between them and
        // none at the end.
        lines += (lines.empty() ? "" : "\n") + address;
    }
    framework::LogUtils::Log(LOG_TAG, "Hosting at " + lines);
    if (engine::ui::Text* text = txtAddresses.Get()) {
        text->SetText(lines);
    }
}

void PopupHost::OnBtnOpenLobbyClicked() {
    Hide();
    OnOpenLobby.Invoke();
}

void PopupHost::OnBtnStopClicked() {
    Hide();
    OnStopHosting.Invoke();
}

}  // namespace gallop::menu
