#pragma once

#include "metagame/entities/offer.h"
#include "ui/mediators/view_mediator.h"
#include "utility/timers/timer.h"

#include <memory>
#include <optional>
#include <string_view>

namespace korvath {

class ContentItemViewModelFactory;
class ICampaignConfiguration;
class ICampaignProgressProvider;
class IConfigProviderService;
class IGameFeaturesConfiguration;
class IInventoryDecorator;
class IOfferService;
class IPromoCharactersService;
class ISkillConfiguration;
class IStarterPackOfferService;
class OfferShelf;
struct OneTimeOfferViewModel;
struct PromoCharacterOfferViewModel;
struct StarterPackHyperCasualViewModel;

/// What the one-time and the promoted-hero offers share: a popup with a close and a buy button,
/// shown only while purchases are on and the offer may be shown, and bought through the shelf.
template <class Model>
class OfferPopupMediator : public ViewNavigationTrackingMediator, public INeedInitialize {
public:
    void Initialize() override;
    void Enable() override;

    /// Whether the offer may be shown at all. Nothing decides that yet.
    static bool CanShow() { return false; }
    /// Fills the popup and shows it, whatever `CanShow` says.
    virtual void ShowOffer() = 0;

protected:
    OfferPopupMediator(IWindowModelsFactory& factory, OfferShelf& shelf, IOfferService& offers,
                       IViewNavigationTrackingService& tracking,
                       IGameFeaturesConfiguration& features, std::string_view offerName)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _shelf(shelf),
          _offers(offers), _features(features), _offerName(offerName) {}

    virtual OfferId GetOfferId() const = 0;
    void TryBuyOffer();

    IWindowModelsFactory& _factory;
    OfferShelf& _shelf;
    IOfferService& _offers;
    IGameFeaturesConfiguration& _features;
    std::string_view _offerName;
    std::shared_ptr<Model> _viewModel;
};

/// One skill for a price, after a level. It has no condition under which it is shown yet, so it
/// closes as soon as it is asked to open; the rest is ready for when it has.
class OneTimeOfferViewMediator final : public OfferPopupMediator<OneTimeOfferViewModel> {
public:
    OneTimeOfferViewMediator(IWindowModelsFactory& factory, OfferShelf& shelf,
                             IOfferService& offers, ICampaignConfiguration& campaignConfiguration,
                             ICampaignProgressProvider& campaign,
                             IViewNavigationTrackingService& tracking,
                             IGameFeaturesConfiguration& features)
        : OfferPopupMediator(factory, shelf, offers, tracking, features, "One Time Offer"),
          _campaignConfiguration(campaignConfiguration), _campaign(campaign) {}

    void ShowOffer() override;

private:
    OfferId GetOfferId() const override;
    void FillRewards() const;

    ICampaignConfiguration& _campaignConfiguration;
    ICampaignProgressProvider& _campaign;
};

/// The pack for new players, for as long as it lasts. It closes by itself when its time is up.
/// The cash it grants shows on the counter at once.
class StarterPackOfferHyperCasualViewMediator final : public ViewNavigationTrackingMediator,
                                                      public INeedInitialize {
public:
    StarterPackOfferHyperCasualViewMediator(
        IWindowModelsFactory& factory, IStarterPackOfferService& starterPack, OfferShelf& shelf,
        IOfferService& offers, IConfigProviderService& configs, IInventoryDecorator& displayedCash,
        IViewNavigationTrackingService& tracking, IGameFeaturesConfiguration& features);
    ~StarterPackOfferHyperCasualViewMediator() override;

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void FillRewards() const;
    void EnableTimer();
    void UpdateOfferTimer(int secondsLeft);
    void TryDisableTimer();
    void TryBuyOffer();

    IWindowModelsFactory& _factory;
    IStarterPackOfferService& _starterPack;
    OfferShelf& _shelf;
    IOfferService& _offers;
    IInventoryDecorator& _displayedCash;
    IGameFeaturesConfiguration& _features;
    std::unique_ptr<ContentItemViewModelFactory> _contentItems;
    std::shared_ptr<StarterPackHyperCasualViewModel> _viewModel;
    std::optional<Offer> _starterPackOffer;
    std::unique_ptr<utility::Timer> _offerViewTimer;
    Subscriptions _timerListening;
};

/// A hero on promotion with its skills, after the levels that promote one. Like the one-time offer
/// it has no condition under which it is shown yet.
class PromoCharacterOfferViewMediator final
    : public OfferPopupMediator<PromoCharacterOfferViewModel> {
public:
    PromoCharacterOfferViewMediator(IWindowModelsFactory& factory, OfferShelf& shelf,
                                    IOfferService& offers, ISkillConfiguration& skills,
                                    ICampaignProgressProvider& campaign,
                                    IPromoCharactersService& promotions,
                                    IViewNavigationTrackingService& tracking,
                                    IGameFeaturesConfiguration& features)
        : OfferPopupMediator(factory, shelf, offers, tracking, features, "Promo Character Offer"),
          _skills(skills), _campaign(campaign), _promotions(promotions) {}

    /// Fills the popup, records the promotion as seen and shows it, whatever `CanShow` says.
    void ShowOffer() override;

private:
    int LevelsCompleted() const;
    OfferId GetOfferId() const override;
    void FillRewards() const;

    ISkillConfiguration& _skills;
    ICampaignProgressProvider& _campaign;
    IPromoCharactersService& _promotions;
};

} // namespace korvath
