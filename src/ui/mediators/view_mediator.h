#pragma once

#include "engine/core/subscription.h"
#include "ui/bindings/command.h"
#include "ui/navigation/window_providers.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {

class IUINavigator;
class IViewNavigationTrackingService;

/// Owns a window's view model: fills it when the window is asked to show, and answers its commands.
///
/// `Disable` can come twice, or with no `Enable` before it, and `Enable` can come twice in a row.
/// Neither passes on the completion callback of the command that caused it.
class IViewMediator : public virtual Tracked {
public:
    virtual void Enable() = 0;
    virtual void Disable() = 0;

protected:
    /// The one view model of that class, whose `TryShow` and `Hide` now call `Enable` and
    /// `Disable`.
    template <class Model>
    std::shared_ptr<Model> Attach(IWindowModelsFactory& factory) {
        const std::shared_ptr<Model> model = factory.Build<Model>();
        ListenTo(*model);
        return model;
    }
    void ListenTo(IWindowViewModelBase& model);
};

/// Reports its window as shown and hidden, under the name of its own class. Overrides call these
/// first.
class ViewNavigationTrackingMediator : public IViewMediator {
public:
    void Enable() override;
    void Disable() override;

protected:
    explicit ViewNavigationTrackingMediator(IViewNavigationTrackingService& tracking)
        : _tracking(tracking) {}

private:
    IViewNavigationTrackingService& _tracking;
};

/// While `window` is the top one, Esc (a phone's back button too) does what its Back button does.
[[nodiscard]] Subscription BackOnEscape(IUINavigator& navigator, WindowModel window,
                                        ActionCommand& back);

/// While it lasts, Esc does what `back` does, before any window of the navigator answers it: for a
/// popup that opens over them.
[[nodiscard]] Subscription BackOnEscape(ActionCommand& back);

/// Holds game time still for as long as a window is open.
class TimeStop {
public:
    /// With `restoresFoundPace`, `End` gives back the pace that `Begin` found, slow motion
    /// included; without, time always runs at its normal pace again.
    explicit TimeStop(bool restoresFoundPace = false) : _restoresFoundPace(restoresFoundPace) {}

    void Begin();
    /// Lets time run again, if it was this that stopped it.
    void End();

private:
    bool _restoresFoundPace;
    bool _isHolding = false;
    float _foundScale = 1.0f;
};

} // namespace korvath
