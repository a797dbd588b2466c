/*
 * Carries a button from click to advertisement and passes the outcome to its current holder. The
 * button's own IsProcessing value serves as the state: a click raises it, an outcome lowers it,
 * and AdLoaded retries only while it is up. Dispose detaches everything before it calls out, so
 * callbacks may dispose again.
 */
#include "ui/mediators/rewarded_ad_processing_ui_wrapper.h"

#include "services/hints/ui_hint_service.h"
#include "services/sdk/services_settings.h"
#include "ui/views/widgets/processing_button.h"
#include "utility/localization/localized_frase.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void RewardedAdProcessingUiWrapper::Initialize(ProcessingButtonViewModel& button,
                                               Callbacks callbacks, std::string placement) {
    _button = button;
    _callbacks = std::move(callbacks);
    _placement = std::move(placement);
    // A busy flag left from earlier use would make the first click look like a repeated one.
    SetProcessing(false);
    button.Click.AddListener(this, &RewardedAdProcessingUiWrapper::OnClick);
}

void RewardedAdProcessingUiWrapper::Dispose(bool invokeFailAction) {
    // Stopped first, so a pending retry cannot show an advertisement for a released button.
    _delayedShow.Stop();
    // Must be read before the next line lowers the flag, and while the button is still held.
    const bool wasInterrupted = IsProcessing();
    SetProcessing(false);
    if (const Handle<ProcessingButtonViewModel> button = std::exchange(_button, {})) {
        button->Click.RemoveListener(this, &RewardedAdProcessingUiWrapper::OnClick);
    }
    _placement.clear();
    // Last, because the callback may well close its window and so dispose again.
    const Callbacks callbacks = std::exchange(_callbacks, {});
    // A nested Dispose finds no button and so no busy state, which keeps the failure from being
    // reported twice.
    if (wasInterrupted && invokeFailAction) {
        Refuse(ShowAdResult::AdLoadingInterrupted, callbacks.onFail);
    }
}

void RewardedAdProcessingUiWrapper::AdLoaded(const std::string& /*adUnitId*/) {
    if (IsProcessing()) {
        _delayedShow.Start(CoroutineExtention::WaitAndStart(0.5f, [this] { ShowAds(); }));
    }
}

void RewardedAdProcessingUiWrapper::OnClick() {
    // Any callback may release the button, and a listener ahead of this one may have done so
    // already.
    const Handle<ProcessingButtonViewModel> button = _button;
    if (!button) {
        return;
    }
    if (IsProcessing()) {
        ShowHint(*button, "ad.loading");
        return;
    }
    // Called ahead of the network check, so the holder hears of clicks made offline too.
    CallIfSet(_callbacks.onClick, _adsService.IsRewardedReady());
    if (!_settings.isOnline) {
        Refuse(ShowAdResult::NoInternet, _callbacks.onFail);
        ShowHint(*button, "ad.no_network");
        return;
    }
    SetProcessing(true);
    // Only NotReady is undone here; after any other result the flag is left to the callbacks. As
    // the flag is down again, the requested load will not open an advertisement by itself, and the
    // player has to click again.
    if (ShowAds() == ShowAdResult::NotReady) {
        SetProcessing(false);
        _adsService.LoadRewarded();
        ShowHint(*button, "ad.none");
    }
}

ShowAdResult RewardedAdProcessingUiWrapper::ShowAds() {
    // The callbacks may run after this object is gone, so they hold a handle and test it first.
    const Handle<RewardedAdProcessingUiWrapper> self(this);
    const auto onComplete = [self](const std::string& adUnitId) {
        if (self) {
            // Lowered before the callback, so a window that disposes in response does not also
            // report an interruption.
            self->SetProcessing(false);
            CallIfSet(self->_callbacks.onSuccess, adUnitId);
        }
    };
    const auto onClosed = [self] {
        if (self) {
            self->SetProcessing(false);
            CallIfSet(self->_callbacks.onClose);
        }
    };
    const auto onFail = [self](const std::string& adUnitId, const std::string& reason) {
        if (self) {
            // Stays busy only if it was busy and the reason is NotReady, so a retry from AdLoaded
            // can wait for the next load. Any other reason frees the button.
            self->SetProcessing(self->IsProcessing() && reason == ToString(ShowAdResult::NotReady));
            CallIfSet(self->_callbacks.onFail, adUnitId, reason);
        }
    };
    return _adsService.ShowRewarded(_callbacks.onStart, onComplete, onClosed, onFail,
                                    std::string(_placement));
}

void RewardedAdProcessingUiWrapper::SetProcessing(bool processing) const {
    // After Dispose there is no button, so a late outcome changes nothing here.
    if (_button) {
        _button->IsProcessing.SetValue(processing);
    }
}

bool RewardedAdProcessingUiWrapper::IsProcessing() const {
    return _button && _button->IsProcessing.Value();
}

void RewardedAdProcessingUiWrapper::ShowHint(const ProcessingButtonViewModel& button,
                                             std::string_view phrase) const {
    // Without a view there is no position to show the hint at, and it is skipped.
    if (const Handle<SceneObject> view = button.ViewTransform.Value()) {
        _hintService->Show(view->Position(), Localize(phrase));
    }
}

} // namespace korvath
