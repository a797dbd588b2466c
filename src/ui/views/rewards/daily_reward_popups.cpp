/*
 * Runs two popups of daily rewards, one for premium players and one made of steps. Neither builds
 * its rewards on binding: the model fills its list and then executes `Refresh`, upon which the
 * view destroys the old widgets, builds one for each entry and restarts the countdown. The
 * countdown is shared by both and asks the model for the time on every turn. The popup of steps
 * also draws a line between its first and last buttons, which has to wait until the layout has
 * placed them.
 */
#include "ui/views/rewards/daily_reward_popups.h"

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/bindings/view_factories.h"
#include "ui/views/widgets/subscription_reward.h"

namespace korvath {
namespace {

/// Asks the model for the time left, and shows it, once every real second while the view shows.
Routine CountDown(Handle<IView> view, ActionCommand& update,
                  const ReactiveProperty<TimeSpan>& timeLeft, const UpdatableText& timer) {
    // The handle is tested before anything else because the view may have been destroyed during
    // the wait. The model's command and property and the view's timer are taken by reference, so
    // they must live as long as the view does. The first turn has no wait before it, so the time
    // appears at once. After the view is hidden, the routine ends at its next test, up to a second
    // later.
    while (view && view->Object().IsActiveInHierarchy()) {
        update.Execute();
        timer.Update({FormatCountdown(timeLeft.Value())});
        co_await RealSeconds(1.0f);
    }
}

} // namespace

void PremiumSubscriptionDailyRewardView::OnBind() {
    Disposables += ViewModel().Refresh.Subscribe([this] { Refresh(); });
    Wire(_closeButton, ViewModel().Back);
    Wire(_collectButton, ViewModel().Collect);
}

// Exactly one of the two shows: the collect button when ready, otherwise the object with the
// timer.
void PremiumSubscriptionDailyRewardView::SetReady(bool isReady) const {
    _collectButton->Object().SetActive(isReady);
    _timerButton->SetActive(!isReady);
}

void PremiumSubscriptionDailyRewardView::Refresh() {
    for (const Handle<IView>& reward : _rewards) {
        // A card may have been destroyed by other means already, so each handle is tested first.
        if (reward) {
            reward->Object().Destroy();
        }
    }
    _rewards.clear();
    for (const auto& reward : ViewModel().RewardViewModels) {
        const Handle<IView> card = ComponentFactory().BuildView(*reward, _rewardsRoot);
        // Sets the card to its natural size, whatever scale it had after being built under the
        // root.
        card->Object().SetLocalScale(Vec3(1.0f));
        _rewards.push_back(card);
    }
    auto& model = ViewModel();
    // Restarting ends the count of an earlier `Refresh`, so two of them do not update the same
    // timer.
    Restart(_countdown, CountDown(this, model.UpdateTimer, model.RefreshTimer, _timer));
}

// Gives the place where the line between the steps begins or ends.
Handle<SceneObject> DailyRewardsItemView::ButtonRoot() const {
    return _claimButton->Object();
}

void DailyRewardsItemView::OnBind() {
    _watchAdProcessingButton->Bind(ViewModel().WatchAdButton);
    _contentItemView->Bind(ViewModel().ContentItemViewModel);
    Wire(_claimButton, [this] { ViewModel().Claim.Execute(&ViewModel()); });
}

void DailyRewardsItemView::SetItemState(DailyRewardsItemViewModel::State state) const {
    using enum DailyRewardsItemViewModel::State;
    _completedStepObject->SetActive(state == Completed);
    _lockedStepObject->SetActive(state == Locked);
    _currentStepObject->SetActive(state == Current);
    // Only a completed step is faded, to 0.4 unless the layout sets another value. Locked and
    // current steps stay at 1, so a step that leaves Completed becomes opaque again.
    _canvasGroup->alpha = state == Completed ? _claimedRewardAlpha : 1.0f;
}

void DailyRewardsView::OnBind() {
    Disposables += ViewModel().Refresh.Subscribe([this] { Refresh(); });
    Wire(_closeButton, ViewModel().Back);
}

void DailyRewardsView::Hide(CompleteAction completeAction) {
    // The base hides first, while the object still exists. The action is moved into that call and
    // must not be used after it.
    PopupViewBase::Hide(std::move(completeAction));
    // Destroying the view ends its binding, and with it its listening to the model.
    Object().Destroy();
}

void DailyRewardsView::ClearRewards() {
    for (const Handle<DailyRewardsItemView>& reward : _rewards) {
        if (reward) {
            reward->Object().Destroy();
        }
    }
    _rewards.clear();
}

void DailyRewardsView::Refresh() {
    ClearRewards();
    for (const auto& step : ViewModel().DailyRewardsItemViewModels) {
        const auto view = ComponentFactory().Build<DailyRewardsItemView>(*step, _rewardsRoot);
        view->Object().SetLocalScale(Vec3(1.0f));
        _rewards.push_back(view);
    }
    auto& model = ViewModel();
    // The new steps have no final positions yet, so the line is left to a routine. A second
    // `Refresh` in the same frame replaces that routine.
    Restart(_steps, CreateStepsNextFrame());
    Restart(_countdown, CountDown(this, model.UpdateTimer, model.RefreshTimer, _timer));
}

Routine DailyRewardsView::CreateStepsNextFrame() {
    // The layout places the new steps at the end of this frame.
    co_await EndOfFrame();
    // Without steps there is no first or last to read, and the line keeps the points it had.
    if (_rewards.empty()) {
        co_return;
    }
    // Button positions are in world space, while the line takes points in its own, so each is
    // converted and its depth dropped.
    const auto local = [this](const Handle<DailyRewardsItemView>& step) {
        const Vec3 point =
            _uiLineTexture->Object().InverseTransformPoint(step->ButtonRoot()->Position());
        return Vec2(point.x, point.y);
    };
    // Two points are enough for any number of steps: with seven, the line runs straight from the
    // first button to the seventh. With a single step both points are the same.
    _uiLineTexture->points = {local(_rewards.front()), local(_rewards.back())};
}

KORVATH_DESCRIBE(PremiumSubscriptionDailyRewardItemViewModel) {
    Bindings(type).Data("IsReady", &Self::IsReady);
}

KORVATH_DESCRIBE(PremiumSubscriptionDailyRewardItemView) {
    type.Field("claimedRewardAlpha", &Self::_claimedRewardAlpha)
        .Field("contentItemView", &Self::_contentItemView)
        .Field("canvasGroup", &Self::_canvasGroup)
        .Setter("IsReady", [](Self& self, bool isReady) {
            self._canvasGroup->alpha = isReady ? 1.0f : self._claimedRewardAlpha;
        });
}

KORVATH_DESCRIBE(PremiumSubscriptionDailyRewardViewModel) {
    Bindings(type).Data("IsReady", &Self::IsReady);
}

KORVATH_DESCRIBE(PremiumSubscriptionDailyRewardView) {
    type.Field("rewardsRoot", &Self::_rewardsRoot)
        .Field("timer", &Self::_timer)
        .Field("closeButton", &Self::_closeButton)
        .Field("collectButton", &Self::_collectButton)
        .Field("timerButton", &Self::_timerButton)
        .Setter("IsReady", &Self::SetReady);
}

// The names follow the enum; a new state must be added here and given its object in SetItemState.
KORVATH_ENUM(DailyRewardsItemViewModel::State, Current, Completed, Locked);

KORVATH_DESCRIBE(DailyRewardsItemViewModel) {
    Bindings(type).Data("ItemState", &Self::ItemState);
}

KORVATH_DESCRIBE(DailyRewardsItemView) {
    type.Field("claimedRewardAlpha", &Self::_claimedRewardAlpha)
        .Field("contentItemView", &Self::_contentItemView)
        .Field("completedStepObject", &Self::_completedStepObject)
        .Field("lockedStepObject", &Self::_lockedStepObject)
        .Field("currentStepObject", &Self::_currentStepObject)
        .Field("claimButton", &Self::_claimButton)
        .Field("watchAdProcessingButton", &Self::_watchAdProcessingButton)
        .Field("canvasGroup", &Self::_canvasGroup)
        .Setter("ItemState", &Self::SetItemState);
}

// Nothing is pushed by name: the view reads the steps at `Refresh` and the time on each turn of
// the countdown.
KORVATH_DESCRIBE(DailyRewardsViewModel) {}

KORVATH_DESCRIBE(DailyRewardsView) {
    type.Field("rewardsRoot", &Self::_rewardsRoot)
        .Field("timer", &Self::_timer)
        .Field("closeButton", &Self::_closeButton)
        .Field("uiLineTexture", &Self::_uiLineTexture);
}

} // namespace korvath
