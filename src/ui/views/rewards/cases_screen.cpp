/*
 * Shows the cash earned in a level and a row of cases that can be opened for more. Each case hands
 * its own model back when clicked, and the model answers by changing `IsCollected`, `Amount` and
 * the rest, which return through the setters. Both views also write their scene objects into their
 * models, so that code holding only a model can find the place on screen. The case widgets live in
 * `_cases`: they are added one at a time and destroyed together.
 */
#include "ui/views/rewards/cases_screen.h"

#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "presentation/audio/global_audio_player.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void LevelRewardsHyperCasualCaseView::OnBind() {
    _watchAdProcessingButton->Bind(ViewModel().WatchAdButton);
    // The click carries this case's own model, so one listener can serve the whole row and still
    // tell which case was opened.
    Wire(_openButton, [this] { ViewModel().Click.Execute(&ViewModel()); });
    ViewModel().Transform.SetValue(Object());
}

// Swaps the shut look for the open one; the cash label and its icon show only on an open case. The
// sound belongs to the value true, so setting a case back to shut is silent.
void LevelRewardsHyperCasualCaseView::SetCollected(bool isCollected) const {
    _notCollectedRoot->SetActive(!isCollected);
    _collectedRoot->SetActive(isCollected);
    _rewardCountLabel->Object().SetActive(isCollected);
    _countableRewardIcon->SetActive(isCollected);
    if (isCollected) {
        GlobalAudioPlayer::PlaySFX(_openSound);
    }
}

void LevelRewardsHyperCasualCaseView::SetFree(bool isFree) const {
    _freeRoot->SetActive(isFree);
    _adsRoot->SetActive(!isFree);
}

void LevelRewardsHyperCasualCaseView::SetBoss(bool isBoss) const {
    _genericCaseIcon->SetActive(!isBoss);
    _bossCaseIcon->SetActive(isBoss);
}

void LevelRewardsHyperCasualCasesView::OnBind() {
    auto& model = ViewModel();
    // This is the one place where the widgets go away. Taking a case out of the model's collection
    // leaves its widget standing, so the row can be emptied in the model while still on screen.
    Disposables += model.ClearCases.Subscribe([this] { _cases.Clear(); });
    Disposables +=
        model.ShowCloseButton.Subscribe([this] { _closeButton->Object().SetActive(true); });
    model.RewardTransform.SetValue(_missionRewardValue->Object());
    Wire(_closeButton, [this] { ViewModel().Hide.Execute(); });
}

void LevelRewardsHyperCasualCasesView::OnEnable() {
    // Hidden anew at each showing. `ShowCloseButton` therefore has to be executed after the view
    // is enabled, since an earlier one would be undone here.
    _closeButton->Object().SetActive(false);
    // Waits for the end of the frame, so the reward is not collected in the middle of enabling the
    // view.
    StartRoutine(CoroutineExtention::WaitForEndOfFrameAndStart(
        [this] { ViewModel().CollectMissionReward.Execute(); }));
}

void LevelRewardsHyperCasualCasesView::SetBoss(bool isBoss) const {
    // The best reward is shown for both kinds of level; only the header depends on the boss.
    _bestRewardView->SetActive(true);
    _bossHeader->SetActive(isBoss);
    _genericHeader->SetActive(!isBoss);
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualCaseViewModel) {
    Bindings(type)
        .Data("IsCollected", &Self::IsCollected)
        .Data("IsFree", &Self::IsFree)
        .Data("IsBoss", &Self::IsBoss)
        .Data("Amount", &Self::Amount);
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualCaseView) {
    type.Field("openButton", &Self::_openButton)
        .Field("watchAdProcessingButton", &Self::_watchAdProcessingButton)
        .Field("countableRewardIcon", &Self::_countableRewardIcon)
        .Field("rewardCountLabel", &Self::_rewardCountLabel)
        .Field("genericCaseIcon", &Self::_genericCaseIcon)
        .Field("bossCaseIcon", &Self::_bossCaseIcon)
        .Field("collectedRoot", &Self::_collectedRoot)
        .Field("notCollectedRoot", &Self::_notCollectedRoot)
        .Field("adsRoot", &Self::_adsRoot)
        .Field("freeRoot", &Self::_freeRoot)
        .Field("openSound", &Self::_openSound)
        .Setter("IsCollected", &Self::SetCollected)
        .Setter("IsFree", &Self::SetFree)
        .Setter("IsBoss", &Self::SetBoss)
        .Setter("Amount", [](Self& self, int amount) {
            // The text is set even while the label is hidden, so the amount may arrive before or
            // after the case is marked as collected.
            self._rewardCountLabel->SetText(std::to_string(amount));
        });
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualCasesViewModel) {
    Bindings(type)
        .Data("Cases", &Self::Cases)
        .Data("IsBoss", &Self::IsBoss)
        .Data("LevelReward", &Self::LevelReward)
        .Data("BestCaseReward", &Self::BestCaseReward);
}

// `Cases` is a collection, so it is served by methods named for adding and removing, where the
// single values have setters.
KORVATH_DESCRIBE(LevelRewardsHyperCasualCasesView) {
    type.Field("closeButton", &Self::_closeButton)
        .Field("bossHeader", &Self::_bossHeader)
        .Field("genericHeader", &Self::_genericHeader)
        .Field("bestRewardView", &Self::_bestRewardView)
        .Field("missionRewardValue", &Self::_missionRewardValue)
        .Field("bestRewardValue", &Self::_bestRewardValue)
        .Field("content", &Self::_content)
        .Setter("IsBoss", &Self::SetBoss)
        .Setter(
            "LevelReward",
            [](Self& self, int cash) { self._missionRewardValue->SetText(std::to_string(cash)); })
        .Setter("BestCaseReward",
                [](Self& self, int cash) { self._bestRewardValue->SetText(std::to_string(cash)); })
        .Method("AddCases", &Self::AddCases)
        .Method("RemoveCases", [](Self&, const Self::Case&) { /* Left to ClearCases. */ });
}

} // namespace korvath
