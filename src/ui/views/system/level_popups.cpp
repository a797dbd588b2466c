/*
 * Connects the buttons of the respawn and pause popups to commands of their view models when the
 * views are bound, and describes the button fields by name.
 */
#include "ui/views/system/level_popups.h"

#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {

void RespawnView::OnBind() {
    // This button is a view with a view model of its own, so it is bound to that instead of being
    // wired to a command.
    _watchAdProcessingButton->Bind(ViewModel().WatchAdButton);
    Wire(_respawnButton, ViewModel().Respawn);
    Wire(_retryButton, ViewModel().Retry);
    Wire(_closeButton, ViewModel().Retry);
}

void PauseView::OnBind() {
    Wire(_backButton, ViewModel().Back);
    Wire(_settingsButton, ViewModel().OpenSettings);
    Wire(_lobbyButton, ViewModel().BackToLobby);
}

KORVATH_DESCRIBE(RespawnViewModel) {}
KORVATH_DESCRIBE(PauseViewModel) {}

KORVATH_DESCRIBE(RespawnView) {
    type.Field("respawnButton", &Self::_respawnButton)
        .Field("watchAdProcessingButton", &Self::_watchAdProcessingButton)
        .Field("retryButton", &Self::_retryButton)
        .Field("closeButton", &Self::_closeButton);
}

KORVATH_DESCRIBE(PauseView) {
    type.Field("lobbyButton", &Self::_lobbyButton)
        .Field("settingsButton", &Self::_settingsButton)
        .Field("backButton", &Self::_backButton);
}

} // namespace korvath
