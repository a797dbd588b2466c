/*
 * Drives three popups: consent to the policies, the greeting after a major update, and the row of
 * levels in the current pack. Each attaches its view model in `Initialize` and fills it in
 * `Enable`, so the two run in that order. The first two end with a click that changes the saved
 * game, saves it and hides the popup. The third only reads: it asks for a range of levels, keeps
 * the last one for the picture of the next place and turns the rest into indicators.
 */
#include "ui/mediators/lobby/start_up_popup_mediators.h"

#include "engine/core/log.h"
#include "levels/generation/levels_structure_provider.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/promo_characters_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "services/analytics/analytics.h"
#include "services/platform/service_data.h"
#include "ui/assets/asset_database.h"
#include "ui/views/lobby/level_pack_progress.h"
#include "ui/views/lobby/start_up_popups.h"
#include "ui/views/style/view_settings.h"
#include "units/factory/character_skin_set.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

void FamilyPolicyViewMediator::Initialize() {
    _viewModel = Attach<FamilyPolicyViewModel>(_factory);
    _viewModel->PlayClick.AddListener(this, &FamilyPolicyViewMediator::PlayClick);
    _viewModel->CheckBoxClick.AddListener(this, &FamilyPolicyViewMediator::CheckBoxClick);
}

void FamilyPolicyViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    const ServiceData& links = _configs.Require<ServiceData>();
    _viewModel->PrivacyPolicyUrl.SetValue(links.privacyUrl);
    _viewModel->TermOfUseUrl.SetValue(links.termsUrl);
    // Each showing starts unticked, whatever the last one left in the view model.
    _viewModel->IsAgreed.SetValue(false);
    Analytics::AgreementScreenShown();
}

void FamilyPolicyViewMediator::CheckBoxClick() {
    // Flips the tick in the view model alone; the saved game changes in `PlayClick`.
    _viewModel->IsAgreed.SetValue(!_viewModel->IsAgreed.Value());
    Analytics::AgreementSigned();
}

void FamilyPolicyViewMediator::PlayClick() {
    Analytics::AgreementCommitted();
    _storage.Get().IsFamilyPolicyAgreed = true;
    // `Save` is called before the popup hides, so whatever reacts to the closing runs after it.
    _storage.Save();
    _viewModel->Hide.Execute();
}

void NewGameUpdateViewMediator::Initialize() {
    _viewModel = Attach<NewGameUpdateViewModel>(_factory);
    _viewModel->Claim.AddListener(this, &NewGameUpdateViewMediator::Claim);
}

void NewGameUpdateViewMediator::Enable() {
    _viewModel->Show.Execute();
    _viewModel->CashCompensationAmount.SetValue(_storage.Get().Inventory.Cash.Amount());
    Analytics::SendEvent("NewUpdateScreenShown");
}

void NewGameUpdateViewMediator::Claim() {
    Analytics::SendEvent("NewUpdateClaimPressed");
    _storage.Get().IsMajorVersionUpdate = false;
    _storage.Save();
    _viewModel->Hide.Execute();
}

void LevelPackProgressViewMediator::Initialize() {
    _levelPackProgress = Attach<LevelPackProgressPopupViewModel>(_factory);
}

void LevelPackProgressViewMediator::Enable() {
    int currentIndex = 0;
    std::vector<LevelStructure> levels =
        _levels.GetLevelsRange(_campaign.Get().CurrentLevel(), currentIndex);
    // With no levels there is nothing to show, not even the place that comes next.
    if (levels.empty()) {
        // Set before `Hide` runs, so the flag is in place when the popup handles the command.
        _levelPackProgress->InstantHide.SetValue(true);
        _levelPackProgress->Hide.Execute();
        return;
    }
    _levelPackProgress->Show.Execute();
    // The last level of the range is only there to name the place that comes next.
    try {
        // A missing picture must not cost the player the whole row: an exception from the lookup
        // is logged and the indicators are still built. `back()` is valid because an empty range
        // has already returned.
        _levelPackProgress->Progress.NextScene.SetValue(
            _configs.Require<SceneIconsDictionary>().Get(levels.back().Scene.scene));
    } catch (const std::exception& error) {
        Log::Warning("No picture of the next place: {}", error.what());
    }
    // A range of 5 levels gives 4 indicators; a range of 1 gives an empty row.
    levels.pop_back();
    InitLevelPackProgressIndicators(levels, currentIndex);
}

// The marks combine. With `currentIndex` 2, index 1 gets `Complete`, index 2 gets `Current` and
// index 3 gets neither; the boss and promotion marks are added on top, so a beaten boss level
// carries both `Boss` and `Complete`.
LevelIndicatorState LevelPackProgressViewMediator::GetLevelState(int currentIndex, int index,
                                                                 bool isBoss,
                                                                 bool isPromoCharacter) {
    using enum LevelIndicatorState;
    LevelIndicatorState state = Default;
    state = isBoss ? state | Boss : state;
    state = index < currentIndex ? state | Complete : state;
    state = index == currentIndex ? state | Current : state;
    return isPromoCharacter ? state | PromoCharacter : state;
}

void LevelPackProgressViewMediator::InitLevelPackProgressIndicators(
    const std::vector<LevelStructure>& levels, int currentIndex) const {
    PrepareIndicators(static_cast<int>(levels.size()));
    const int currentLevel = _campaign.Get().CurrentLevel();
    auto& indicators = _levelPackProgress->Progress.Indicators;
    for (int index = 0; index < std::ssize(levels); ++index) {
        // Counts level numbers from the current level's place in the row. With current level 12 at
        // index 2, index 0 is level 10 and index 3 is level 13.
        const int level = currentLevel + index - currentIndex;
        const bool isPromo = _promotions.HasOffer(level);
        LevelPackProgressIndicatorViewModel& indicator = *indicators[index];
        // The picture first: the marker measures it when it takes its state.
        if (levels[index].LevelImage) {
            indicator.LevelImage.SetValue(levels[index].LevelImage);
        } else if (isPromo) {
            indicator.LevelImage.SetValue(PromoImage(level, index < currentIndex));
        }
        indicator.IndicatorState.SetValue(
            GetLevelState(currentIndex, index, levels[index].IsBoss, isPromo));
        indicator.LevelNumber.SetValue(level);
    }
}

// Grows or shrinks the row at its end and reuses the indicators already there: going from 6 to 4
// removes the last two. It must run before the loop that indexes the row.
void LevelPackProgressViewMediator::PrepareIndicators(int count) const {
    auto& indicators = _levelPackProgress->Progress.Indicators;
    while (indicators.Count() < count) {
        indicators.Add(std::make_shared<LevelPackProgressIndicatorViewModel>());
    }
    while (indicators.Count() > count) {
        indicators.RemoveAt(indicators.Count() - 1);
    }
}

Sprite LevelPackProgressViewMediator::PromoImage(int level, bool isCompleted) const {
    // A hidden character gets a general picture, chosen before the character is looked up, so
    // nothing of its skin reaches the row.
    if (_promotions.IsOfferCharacterHidden(level)) {
        return _assets
            .GetSpriteAsset(SpriteAssetId(isCompleted ? "Promo_Character_Completed_Hidden"
                                                      : "Promo_Character_Hidden"))
            .Sprite;
    }
    const CharacterSkinConfig& skin = _skins.GetCharacterSkinConfig(
        _defaultSkins.GetDefaultCharacterSkin(_promotions.GetOfferCharacter(level)));
    return _assets
        .GetSpriteAsset(isCompleted ? skin.PromoLevelCompletedSprite : skin.PromoLevelSprite)
        .Sprite;
}

} // namespace korvath
