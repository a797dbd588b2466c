/*
 * Runs the two windows that lend something for a rewarded advertisement: a promoted hero or a
 * single skill. Each looks up its offer in Enable from the current campaign level, and takes the
 * shared ad button only when the player presses it. When the advertisement succeeds, the callback
 * grants the loan and hides the window. Disable gives the ad button back in both.
 */
#include "ui/mediators/offers/try_mediators.h"

#include "metagame/configuration/campaign_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/promo_characters_service.h"
#include "metagame/services/skill_service.h"
#include "services/analytics/analytics.h"
#include "ui/mediators/offers/offer_shelf.h"
#include "ui/mediators/rewarded_ad_processing_ui_wrapper.h"
#include "ui/mediators/rewards/reward_ads.h"
#include "ui/views/offers/try_popups.h"

namespace korvath {
namespace {

constexpr const char* TryPromoCharacterPlacement = "TryPromoCharacter";
constexpr const char* TrySkillPlacement = "TrySkill";

} // namespace

void TryPromoCharacterViewMediator::Initialize() {
    _viewModel = Attach<TryPromoCharacterViewModel>(_factory);
    _viewModel->WatchAd.AddListener(this, &TryPromoCharacterViewMediator::Watch);
}

void TryPromoCharacterViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    // A hero must be selected by the time the window opens, since value() needs one to return.
    _currentCharacterId = _characters.GetSelected().value().Id();
    _offerCharacterId = _promotions.GetOfferCharacter(_campaign.Get().CurrentLevel());
    _viewModel->CurrentCharacterImage.SetValue(_shelf.PromoPictureOf(_currentCharacterId));
    _viewModel->PromoCharacterImage.SetValue(_shelf.PromoPictureOf(_offerCharacterId));
}

void TryPromoCharacterViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    // Passing true has an advertisement still in progress reported as interrupted through the
    // failure callback.
    _adButton.Dispose(true);
}

void TryPromoCharacterViewMediator::Watch() {
    PressAdButton(_adButton, _viewModel->WatchAdButton, TryPromoCharacterPlacement,
                  [this] { OnAdsFinished(); });
}

void TryPromoCharacterViewMediator::OnAdsFinished() {
    _promotions.TryOffer();
    // Selects the hero stored by Enable and does not ask the promotion again, so the player gets
    // the one that was pictured.
    _roster.TrySelectCharacter(_offerCharacterId);
    _viewModel->Hide.Execute();
}

void TrySkillViewMediator::Initialize() {
    _trySkillViewModel = Attach<TrySkillViewModel>(_factory);
    _trySkillViewModel->WatchAd.AddListener(this, &TrySkillViewMediator::Watch);
}

void TrySkillViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    // The skill is chosen before Show, so with nothing to try the window only hides, and no "Show"
    // event is sent.
    const std::optional<SkillId> skill = GetSkillForTrying();
    if (!skill) {
        _trySkillViewModel->Hide.Execute();
        return;
    }
    _trySkillViewModel->Show.Execute();
    Analytics::TrySkill("Show", skill->ToString());
    FillModel(*skill);
}

void TrySkillViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _adButton.Dispose(true);
}

std::optional<SkillId> TrySkillViewMediator::GetSkillForTrying() const {
    const CharacterId character = _characters.GetSelected().value().Id();
    // The first match wins, so the configured order is the priority. If the first skill is already
    // obtained, the second belongs to another hero and the third passes, the third is offered.
    // Existence is tested first, so the other questions are asked only about known skills.
    for (const SkillId& skill :
         _campaignConfiguration.GetSkillsForTrying(_campaign.Get().CurrentLevel())) {
        // A hidden skill is lent to nobody.
        if (_skills.IsExists(skill) && _skills.GetCharacter(skill) == character &&
            !_skillService.IsObtained(character, skill)) {
            return skill;
        }
    }
    return std::nullopt;
}

void TrySkillViewMediator::FillModel(const SkillId& skill) const {
    TrySkillViewModel& model = *_trySkillViewModel;
    // The text kept here is also the record of which skill is on offer: the ad callbacks read it
    // back for analytics and for the loan.
    model.SkillId.SetValue(skill.ToString());
    model.SkillName.SetValue(_skills.GetLocalizedNameKey(skill));
    // The fields match those of OfferShelf::FillSkillPreview, but the icon shows an upgradable
    // skill, not one at its highest level.
    model.SkillIconViewModel.SkillState.SetValue(SkillUpgradeState::CanUpgrade);
    model.SkillIconViewModel.Icon.SetValue(_shelf.SpriteOf(_skills.GetIconId(skill)));
    const SpriteAssetId picture = _skills.GetPreviewIconId(skill);
    model.SkillPreviewImage.SetValue(picture.IsEmpty() ? Sprite() : _shelf.SpriteOf(picture));
    model.SkillPreviewVideoClip.SetValue(_shelf.VideoOf(_skills.GetVideoClipId(skill)));
}

void TrySkillViewMediator::Watch() {
    ProcessingButtonViewModel& button = _trySkillViewModel->WatchAdButton;
    // While the button is busy the setup is left alone, because disposing now would report the
    // running advertisement as interrupted.
    if (!button.IsProcessing.Value()) {
        RewardedAdProcessingUiWrapper::Callbacks callbacks =
            ReportedAdCallbacks(TrySkillPlacement, [] {});
        // Start and success replace the general callbacks, which is why the reward action passed
        // above is empty; the others stay as they were built.
        callbacks.onStart = [this](const std::string& adUnitId) { OnAdsStart(adUnitId); };
        callbacks.onSuccess = [this](const std::string& adUnitId) { OnAdsFinished(adUnitId); };
        // Initialize overwrites the held button without detaching from it, so the previous one has
        // to be released first.
        _adButton.Dispose(true);
        _adButton.Initialize(button, std::move(callbacks), TrySkillPlacement);
    }
    // Fired last, when the wrapper is already listening, since this click is what requests the
    // advertisement. On a busy button it only brings up the loading hint.
    button.Click.Execute();
}

void TrySkillViewMediator::OnAdsStart(const std::string& adUnitId) const {
    Analytics::TrySkill("WatchAdStart", _trySkillViewModel->SkillId.Value());
    Analytics::AdWatchStarted(adUnitId, TrySkillPlacement, true);
}

void TrySkillViewMediator::OnAdsFinished(const std::string& adUnitId) {
    Analytics::TrySkill("WatchAdFinish", _trySkillViewModel->SkillId.Value());
    Analytics::AdWatched(adUnitId, TrySkillPlacement, true);
    // The id is rebuilt from the text that FillModel stored, and the skill is lent before the
    // window hides.
    _skillService.ObtainTemporary(SkillId(_trySkillViewModel->SkillId.Value()));
    _trySkillViewModel->Hide.Execute();
}

} // namespace korvath
