/*
 * Declares the mediators of the two windows that lend a hero or a skill in return for an
 * advertisement. Both use the same ad wrapper and OfferShelf by reference, so these must outlive
 * them. Initialize attaches the view model that the other methods use without checks, Enable
 * chooses what to offer, and Disable releases the ad button.
 */
#pragma once

#include "metagame/core/ids.h"
#include "ui/mediators/view_mediator.h"

#include <memory>
#include <optional>

namespace korvath {

class ICampaignConfiguration;
class ICampaignProgressProvider;
class ICharacterService;
class ICharactersProvider;
class IPromoCharactersService;
class ISkillConfiguration;
class ISkillService;
class OfferShelf;
class RewardedAdProcessingUiWrapper;
struct TryPromoCharacterViewModel;
struct TrySkillViewModel;

/// The hero the next level promotes, lent with its skills for one level after an advertisement.
class TryPromoCharacterViewMediator final : public ViewNavigationTrackingMediator,
                                            public INeedInitialize {
public:
    TryPromoCharacterViewMediator(IWindowModelsFactory& factory,
                                  RewardedAdProcessingUiWrapper& adButton,
                                  ICharacterService& characters, ICharactersProvider& roster,
                                  ICampaignProgressProvider& campaign,
                                  IPromoCharactersService& promotions, OfferShelf& shelf,
                                  IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _adButton(adButton),
          _characters(characters), _roster(roster), _campaign(campaign), _promotions(promotions),
          _shelf(shelf) {}

    void Initialize() override;
    void Enable() override;
    // Needed because the ad wrapper is shared: without the release it would go on holding this
    // window's button and callbacks.
    void Disable() override;

private:
    void Watch();
    // Takes up the promotion, selects the lent hero and hides the window, in that order.
    void OnAdsFinished();

    IWindowModelsFactory& _factory;
    RewardedAdProcessingUiWrapper& _adButton;
    // Tells which hero is selected, while _roster below is used to change the selection.
    ICharacterService& _characters;
    ICharactersProvider& _roster;
    ICampaignProgressProvider& _campaign;
    IPromoCharactersService& _promotions;
    OfferShelf& _shelf;
    std::shared_ptr<TryPromoCharacterViewModel> _viewModel;
    // The hero selected when the window opened; it serves only for the picture shown beside the
    // offered one.
    CharacterId _currentCharacterId;
    // Set at each opening and used again after the advertisement, so picture and loan refer to the
    // same hero.
    CharacterId _offerCharacterId;
};

/// A skill of the chosen hero that the coming level lets the player try, lent for that level after
/// an advertisement. With none to try it closes at once.
class TrySkillViewMediator final : public ViewNavigationTrackingMediator, public INeedInitialize {
public:
    TrySkillViewMediator(IWindowModelsFactory& factory, ICampaignProgressProvider& campaign,
                         ISkillService& skillService, ICampaignConfiguration& campaignConfiguration,
                         ICharacterService& characters, ISkillConfiguration& skills,
                         OfferShelf& shelf, RewardedAdProcessingUiWrapper& adButton,
                         IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _campaign(campaign),
          _skillService(skillService), _campaignConfiguration(campaignConfiguration),
          _characters(characters), _skills(skills), _shelf(shelf), _adButton(adButton) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    // Empty when no skill configured for the level exists, belongs to the selected hero and is
    // still missing from that hero's skills.
    std::optional<SkillId> GetSkillForTrying() const;
    // Expects a skill that GetSkillForTrying accepted, and must run before the ad callbacks, which
    // read the id it stores.
    void FillModel(const SkillId& skill) const;
    void Watch();
    // Reports the start both as a step of the skill trial and as a general advertisement event.
    void OnAdsStart(const std::string& adUnitId) const;
    void OnAdsFinished(const std::string& adUnitId);

    IWindowModelsFactory& _factory;
    ICampaignProgressProvider& _campaign;
    // Knows what the hero has obtained and grants the loan; _skills only describes the skills.
    ISkillService& _skillService;
    ICampaignConfiguration& _campaignConfiguration;
    ICharacterService& _characters;
    ISkillConfiguration& _skills;
    OfferShelf& _shelf;
    RewardedAdProcessingUiWrapper& _adButton;
    // Besides feeding the view, it carries the offered skill's id from Enable to the ad callbacks.
    std::shared_ptr<TrySkillViewModel> _trySkillViewModel;
};

} // namespace korvath
