#pragma once

#include "engine/core/date_time.h"
#include "ui/bindings/view_base.h"
#include "ui/views/widgets/content_item.h"
#include "ui/views/widgets/processing_button.h"
#include "utility/interface/updatable_text.h"

#include <vector>

namespace korvath {

class CanvasGroup;
class UiLine;

struct PremiumSubscriptionDailyRewardItemViewModel final : ComponentViewModelBase {
    korvath::ContentItemViewModel ContentItemViewModel;
    ReactiveProperty<bool> IsReady;
};

/// A premium reward's card, faded while it cannot be collected.
class PremiumSubscriptionDailyRewardItemView final
    : public ComponentViewBase<PremiumSubscriptionDailyRewardItemViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override { _contentItemView->Bind(ViewModel().ContentItemViewModel); }

    float _claimedRewardAlpha = 0.4f;
    Handle<ContentItemView> _contentItemView;
    Handle<CanvasGroup> _canvasGroup;
};

struct PremiumSubscriptionDailyRewardViewModel final : PopupViewModelBase {
    /// Read by the view at each `Refresh`.
    std::vector<std::shared_ptr<PremiumSubscriptionDailyRewardItemViewModel>> RewardViewModels;
    ReactiveProperty<bool> IsReady;
    ReactiveProperty<TimeSpan> RefreshTimer; ///< Until the next reward; read every second.
    ActionCommand Collect;
    /// Executed by the view once every real second while it shows, before it shows the time.
    ActionCommand UpdateTimer;
    ActionCommand Refresh;
    ActionCommand Back;
};

/// The premium reward of the day, with a button to collect it or the time until it comes.
class PremiumSubscriptionDailyRewardView final
    : public PopupViewBase<PremiumSubscriptionDailyRewardViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void SetReady(bool isReady) const;
    void Refresh();

    Handle<SceneObject> _rewardsRoot;
    UpdatableText _timer;
    Handle<Button> _closeButton;
    Handle<Button> _collectButton;
    Handle<SceneObject> _timerButton; ///< Stands in place of the collect button until then.
    std::vector<Handle<IView>> _rewards;
    RoutineHandle _countdown;
};

struct DailyRewardsItemViewModel final : ComponentViewModelBase {
    enum class State { Current, Completed, Locked };

    korvath::ContentItemViewModel ContentItemViewModel;
    ReactiveProperty<State> ItemState{State::Locked};
    ProcessingButtonViewModel WatchAdButton;
    NotifyCommand<DailyRewardsItemViewModel*> Claim; ///< With the step's own model.
};

/// One step of the daily rewards.
class DailyRewardsItemView final : public ComponentViewBase<DailyRewardsItemViewModel> {
public:
    Handle<SceneObject> ButtonRoot() const;

private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void SetItemState(DailyRewardsItemViewModel::State state) const;

    float _claimedRewardAlpha = 0.4f;
    Handle<ContentItemView> _contentItemView;
    Handle<SceneObject> _completedStepObject;
    Handle<SceneObject> _lockedStepObject;
    Handle<SceneObject> _currentStepObject;
    Handle<Button> _claimButton;
    Handle<ProcessingButtonView> _watchAdProcessingButton;
    Handle<CanvasGroup> _canvasGroup;
};

struct DailyRewardsViewModel final : PopupViewModelBase {
    std::vector<std::shared_ptr<DailyRewardsItemViewModel>> DailyRewardsItemViewModels;
    ReactiveProperty<int> ClaimedCount;
    ReactiveProperty<TimeSpan> RefreshTimer; ///< Until the set is replaced.
    ActionCommand UpdateTimer;
    ActionCommand Refresh;
    ActionCommand Back;
};

/// The steps of this set of daily rewards, joined by a line, and the time until a new set.
///
/// Closing it destroys it: the next opening builds a new view.
class DailyRewardsView final : public PopupViewBase<DailyRewardsViewModel> {
public:
    void Hide(CompleteAction completeAction) override;

private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void Refresh();
    void ClearRewards();
    Routine CreateStepsNextFrame();

    Handle<SceneObject> _rewardsRoot;
    UpdatableText _timer;
    Handle<Button> _closeButton;
    Handle<UiLine> _uiLineTexture;
    std::vector<Handle<DailyRewardsItemView>> _rewards;
    RoutineHandle _steps;
    RoutineHandle _countdown;
};

} // namespace korvath
