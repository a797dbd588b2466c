#pragma once

#include "services/ads/ads_service.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class UIHintService;
struct ProcessingButtonViewModel;
struct ServicesSettings;

/// Turns a busy button into a rewarded advertisement, and explains refusals with a hint beside it.
///
/// The game has one, tied to one button at a time: call `Dispose` and then `Initialize` to take it,
/// and `Dispose` again when the window closes. An outcome goes to whoever holds it at that moment.
class RewardedAdProcessingUiWrapper final : public virtual Tracked {
public:
    /// Any may be empty.
    struct Callbacks {
        std::function<void(bool isAdReady)> onClick;
        AdCallback onStart;
        AdCallback onSuccess; ///< The reward is earned.
        std::function<void()> onClose;
        AdFailCallback onFail;
    };

    RewardedAdProcessingUiWrapper(IAdsService& adsService, Handle<UIHintService> hintService,
                                  const ServicesSettings& settings)
        : _adsService(adsService), _hintService(hintService), _settings(settings) {}

    /// From now on the button's `Click` asks for an advertisement.
    void Initialize(ProcessingButtonViewModel& button, Callbacks callbacks, std::string placement);
    /// Releases the button. If it was busy and `invokeFailAction`, that is reported as a failure.
    void Dispose(bool invokeFailAction);
    /// If the button is still busy, asks again after half a second.
    void AdLoaded(const std::string& adUnitId);

private:
    void OnClick();
    ShowAdResult ShowAds();
    void SetProcessing(bool processing) const;
    bool IsProcessing() const;
    void ShowHint(const ProcessingButtonViewModel& button, std::string_view phrase) const;

    IAdsService& _adsService;
    Handle<UIHintService> _hintService;
    const ServicesSettings& _settings;

    Handle<ProcessingButtonViewModel> _button;
    Callbacks _callbacks;
    std::string _placement;
    CoroutineContainer _delayedShow;
};

} // namespace korvath
