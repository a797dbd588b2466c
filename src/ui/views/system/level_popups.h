#pragma once

#include "ui/views/widgets/processing_button.h"

namespace korvath {

struct RespawnViewModel final : PopupViewModelBase {
    ActionCommand Respawn;
    ProcessingButtonViewModel WatchAdButton;
    ActionCommand Retry;
};

/// Offers the fallen hero a revival for an advertisement, or the level anew. Closing it is a retry.
class RespawnView final : public PopupViewBase<RespawnViewModel> {
    KORVATH_REFLECTED;

    void OnBind() override;

    Handle<Button> _respawnButton;
    Handle<ProcessingButtonView> _watchAdProcessingButton;
    Handle<Button> _retryButton;
    Handle<Button> _closeButton;
};

struct PauseViewModel final : PopupViewModelBase {
    ActionCommand BackToLobby;
    ActionCommand OpenSettings;
    ActionCommand Back;
};

class PauseView final : public PopupViewBase<PauseViewModel> {
    KORVATH_REFLECTED;

    void OnBind() override;

    Handle<Button> _lobbyButton;
    Handle<Button> _settingsButton;
    Handle<Button> _backButton;
};

} // namespace korvath
