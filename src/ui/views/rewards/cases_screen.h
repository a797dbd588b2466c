#pragma once

#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/child_views.h"
#include "ui/views/widgets/processing_button.h"

#include <string>

namespace korvath {

class TextLabel;

struct LevelRewardsHyperCasualCaseViewModel final : ComponentViewModelBase {
    ReactiveProperty<bool> IsCollected;
    ReactiveProperty<bool> IsFree;
    ReactiveProperty<bool> IsBoss;
    ReactiveProperty<int> Amount;
    ProcessingButtonViewModel WatchAdButton;
    ReactiveProperty<Handle<SceneObject>> Transform; ///< Written by the view.
    ReactiveProperty<int> Index; ///< Not used: rewards go by the order of opening.
    NotifyCommand<Handle<LevelRewardsHyperCasualCaseViewModel>> Click;
};

/// One case: shut, and free or behind an advertisement; or open, with its cash.
class LevelRewardsHyperCasualCaseView final
    : public ComponentViewBase<LevelRewardsHyperCasualCaseViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void SetCollected(bool isCollected) const;
    void SetFree(bool isFree) const;
    void SetBoss(bool isBoss) const;

    Handle<Button> _openButton;
    Handle<ProcessingButtonView> _watchAdProcessingButton; ///< Must have no button of its own.
    Handle<SceneObject> _countableRewardIcon;
    Handle<TextLabel> _rewardCountLabel;
    Handle<SceneObject> _genericCaseIcon;
    Handle<SceneObject> _bossCaseIcon;
    Handle<SceneObject> _collectedRoot;
    Handle<SceneObject> _notCollectedRoot;
    Handle<SceneObject> _adsRoot;
    Handle<SceneObject> _freeRoot;
    std::string _openSound;
};

struct LevelRewardsHyperCasualCasesViewModel final : ScreenViewModelBase {
    ReactiveCollection<std::shared_ptr<LevelRewardsHyperCasualCaseViewModel>> Cases;
    ReactiveProperty<bool> IsBoss;
    ReactiveProperty<int> LevelReward;
    ReactiveProperty<int> BestCaseReward;
    ReactiveProperty<Handle<SceneObject>> RewardTransform; ///< Written by the view.
    ActionCommand ShowCloseButton;
    /// From the view, at the end of the frame in which it appears.
    ActionCommand CollectMissionReward;
    /// Destroys the cases' widgets, which removing them from `Cases` does not.
    ActionCommand ClearCases;
};

/// The level's cash over a row of cases. It cannot be closed until `ShowCloseButton`.
class LevelRewardsHyperCasualCasesView final
    : public ScreenViewBase<LevelRewardsHyperCasualCasesViewModel> {
private:
    KORVATH_REFLECTED;
    using Case = std::shared_ptr<LevelRewardsHyperCasualCaseViewModel>;

    void OnBind() override;
    void OnEnable() override;
    void SetBoss(bool isBoss) const;
    void AddCases(const Case& added) { _cases.Add(ComponentFactory(), *added, _content); }

    Handle<Button> _closeButton;
    Handle<SceneObject> _bossHeader;
    Handle<SceneObject> _genericHeader;
    Handle<SceneObject> _bestRewardView;
    Handle<TextLabel> _missionRewardValue;
    Handle<TextLabel> _bestRewardValue;
    Handle<SceneObject> _content;

    ChildViews _cases;
};

} // namespace korvath
