/*
 * Fills and sells three kinds of offer: a single skill, the starter pack and a promoted hero. The
 * offer id leads each path: the shelf turns it into a purchase for the price texts, and the offer
 * service turns it into the contents shown as rewards and takes the order to buy. The one-time and
 * hero offers share their opening and buying steps in a template and supply only the id and the
 * filling. The starter pack stands apart because it keeps the offer it showed and runs a countdown
 * that hides the popup.
 */
#include "ui/mediators/offers/offer_mediators.h"

#include "metagame/configuration/campaign_configuration.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/content.h"
#include "metagame/core/prices.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/promo_characters_service.h"
#include "services/analytics/analytics.h"
#include "ui/mediators/cash/content_item_view_model_factory.h"
#include "ui/mediators/offers/offer_shelf.h"
#include "ui/views/offers/offer_popups.h"
#include "ui/views/style/view_settings.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

/// The first skill in the pack, granted outright rather than lent. It lives as long as `items`.
const SkillContent* FirstSkillIn(const std::vector<ContentItem>& items) {
    // The order of the pack decides: for cash followed by two skills, the first of the two is
    // returned. Null means the pack holds no skill, and callers then skip the preview.
    for (const ContentItem& item : items) {
        if (const auto* skill = item.ContentAs<SkillContent>()) {
            return skill;
        }
    }
    return nullptr;
}

/// Shows the offer's price, and reports it as shown. False when it has no price to show.
template <class Model>
bool ShowPrices(const OfferShelf& shelf, const OfferId& offer, std::string_view offerName,
                Model& model) {
    // Looked up before anything is reported or written, so an offer without a purchase leaves both
    // analytics and the model untouched.
    const std::optional<InAppPurchase> purchase = shelf.FindPurchase(offer, offerName);
    if (!purchase) {
        return false;
    }
    // The catalog names the product in the store, which is how analytics knows the offer.
    Analytics::Offer(purchase->ProductId().ToString(), "Show");
    model.Price.SetValue(OfferShelf::PriceText(*purchase));
    model.Discount.SetValue(OfferShelf::DiscountPercent(*purchase));
    return true;
}

} // namespace

template <class Model>
void OfferPopupMediator<Model>::Initialize() {
    _viewModel = Attach<Model>(_factory);
    _viewModel->Close.AddListener(this, [this] { _viewModel->Hide.Execute(); });
    _viewModel->Buy.AddListener(this, [this] { TryBuyOffer(); });
}

template <class Model>
void OfferPopupMediator<Model>::Enable() {
    ViewNavigationTrackingMediator::Enable();
    // `CanShow` returns false as it stands, so opening always ends here and `ShowOffer` is reached
    // only by a direct call.
    if (!_features.IsInAppPurchaseEnabled() || !CanShow()) {
        _viewModel->Hide.Execute();
        return;
    }
    ShowOffer();
}

template <class Model>
void OfferPopupMediator<Model>::TryBuyOffer() {
    // Without a product id nothing is bought and the popup stays open.
    if (_shelf.FindProductId(GetOfferId(), _offerName)) {
        _offers.Buy(GetOfferId());
        _viewModel->Hide.Execute();
    }
}

// The template's bodies are in this source file, so the models that use it are instantiated by
// name; another model needs its own line here, or its mediator will not link.
template class OfferPopupMediator<OneTimeOfferViewModel>;
template class OfferPopupMediator<PromoCharacterOfferViewModel>;

void OneTimeOfferViewMediator::ShowOffer() {
    _viewModel->Show.Execute();
    if (ShowPrices(_shelf, GetOfferId(), _offerName, *_viewModel)) {
        FillRewards();
    }
}

OfferId OneTimeOfferViewMediator::GetOfferId() const {
    // Worked out on each call, so the id follows the number of levels completed rather than being
    // fixed at opening. Only the first offer configured for that number is used.
    return _campaignConfiguration.GetOneTimeOffers(_campaign.Get().LevelsCompleted()).at(0);
}

void OneTimeOfferViewMediator::FillRewards() const {
    // Kept in a local because `FirstSkillIn` returns a pointer into this vector.
    const std::vector<ContentItem> items = _offers.GetContent(GetOfferId());
    if (const SkillContent* skill = FirstSkillIn(items)) {
        _shelf.FillSkillPreview(_viewModel->Skill, skill->SkillId());
    }
}

StarterPackOfferHyperCasualViewMediator::StarterPackOfferHyperCasualViewMediator(
    IWindowModelsFactory& factory, IStarterPackOfferService& starterPack, OfferShelf& shelf,
    IOfferService& offers, IConfigProviderService& configs, IInventoryDecorator& displayedCash,
    IViewNavigationTrackingService& tracking, IGameFeaturesConfiguration& features)
    : ViewNavigationTrackingMediator(tracking), _factory(factory), _starterPack(starterPack),
      _shelf(shelf), _offers(offers), _displayedCash(displayedCash), _features(features),
      _contentItems(
          std::make_unique<ContentItemViewModelFactory>(configs.Require<ResourcesViewSettings>())) {
}

// Defaulted here, where `ContentItemViewModelFactory` is complete; the header only names it, and a
// unique pointer needs the full type to delete it.
StarterPackOfferHyperCasualViewMediator::~StarterPackOfferHyperCasualViewMediator() = default;

void StarterPackOfferHyperCasualViewMediator::Initialize() {
    _viewModel = Attach<StarterPackHyperCasualViewModel>(_factory);
    _viewModel->Close.AddListener(this, [this] { _viewModel->Hide.Execute(); });
    _viewModel->Buy.AddListener(this, &StarterPackOfferHyperCasualViewMediator::TryBuyOffer);
}

void StarterPackOfferHyperCasualViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    if (!_features.IsInAppPurchaseEnabled()) {
        _viewModel->Hide.Execute();
        return;
    }
    _viewModel->Show.Execute();
    // Kept for the rewards, the timer and the buy button, so it has to be set before any of them
    // is used.
    _starterPackOffer = _starterPack.Get();
    if (!ShowPrices(_shelf, _starterPackOffer->Id(), "Starter Pack", *_viewModel)) {
        return;
    }
    FillRewards();
    EnableTimer();
}

// Drops the subscriptions, so a countdown that ends after this no longer hides the popup or
// changes its text. The timer object itself stays until `EnableTimer` replaces it.
void StarterPackOfferHyperCasualViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    TryDisableTimer();
}

void StarterPackOfferHyperCasualViewMediator::FillRewards() const {
    const std::vector<ContentItem> items = _offers.GetContent(_starterPackOffer->Id());
    for (const ContentItem& item : items) {
        if (item.ContentAs<NoAdsContent>()) {
            const std::shared_ptr<ContentItemViewModel> card =
                _contentItems->CreateItemViewModel(item);
            // `NoAds` is part of the view model, so the fresh card's values are copied into it one
            // by one. The loop stops at the first such item.
            ContentItemViewModel& noAds = _viewModel->NoAds;
            noAds.Amount.SetValue(card->Amount.Value());
            noAds.IconSprite.SetValue(card->IconSprite.Value());
            noAds.ItemRarity.SetValue(card->ItemRarity.Value());
            noAds.ShowAmountLabel.SetValue(card->ShowAmountLabel.Value());
            noAds.ShowShardIcon.SetValue(card->ShowShardIcon.Value());
            break;
        }
    }
    if (const SkillContent* skill = FirstSkillIn(items)) {
        _shelf.FillSkillPreview(_viewModel->Skill, skill->SkillId());
    }
}

void StarterPackOfferHyperCasualViewMediator::EnableTimer() {
    // Subscriptions from an earlier showing go first, before their timer is replaced.
    TryDisableTimer();
    _offerViewTimer = std::make_unique<utility::Timer>("StarterPackOfferView", 0, true, false);
    _offerViewTimer->Start(_starterPackOffer->RemainingTime());
    _timerListening +=
        _offerViewTimer->timerTriggerAction.Subscribe([this] { _viewModel->Hide.Execute(); });
    _timerListening += _offerViewTimer->timerUpdateAction.Subscribe(
        [this](int secondsLeft) { UpdateOfferTimer(secondsLeft); });
    UpdateOfferTimer(0);
}

void StarterPackOfferHyperCasualViewMediator::UpdateOfferTimer(int /*secondsLeft*/) {
    _viewModel->TimeLeft.SetValue(OfferShelf::CountdownText(*_offerViewTimer));
}

void StarterPackOfferHyperCasualViewMediator::TryDisableTimer() {
    _timerListening.Clear();
}

void StarterPackOfferHyperCasualViewMediator::TryBuyOffer() {
    // The stored offer is tested first because the next test reads its id. Availability is asked
    // again since the pack can run out while the popup is open.
    if (!_starterPackOffer || !_shelf.FindProductId(_starterPackOffer->Id(), "Starter Pack") ||
        !_starterPack.IsAvailable()) {
        return;
    }
    _offers.Buy(_starterPackOffer->Id());
    _displayedCash.Reset();
    _viewModel->Hide.Execute();
}

void PromoCharacterOfferViewMediator::ShowOffer() {
    _viewModel->Show.Execute();
    if (!ShowPrices(_shelf, GetOfferId(), _offerName, *_viewModel)) {
        return;
    }
    // Dereferenced without a test because `ShowPrices` has just found a purchase for the same id
    // and name.
    _viewModel->FullPrice.SetValue(
        OfferShelf::FullPriceText(*_shelf.FindPurchase(GetOfferId(), _offerName)));
    _viewModel->Header.SetValue(GetOfferId().ToString());
    FillRewards();
    _promotions.ShowOffer(LevelsCompleted());
    // Comes last, once the price, header and rewards are in place.
    _viewModel->ShowContent.Execute();
}

// This count is the key for the hero, its offer and the record that it was shown, so all three
// must go by the same number.
int PromoCharacterOfferViewMediator::LevelsCompleted() const {
    return _campaign.Get().LevelsCompleted();
}

OfferId PromoCharacterOfferViewMediator::GetOfferId() const {
    return _promotions.GetOffer(LevelsCompleted());
}

void PromoCharacterOfferViewMediator::FillRewards() const {
    _viewModel->HeroSprite.SetValue(
        _shelf.PromoPictureOf(_promotions.GetOfferCharacter(LevelsCompleted())));
    // Emptied first, or a second showing would list the skills twice.
    _viewModel->Skills.Clear();
    int skillsPrice = 0;
    for (const ContentItem& item : _offers.GetContent(GetOfferId())) {
        if (const auto* skill = item.ContentAs<SkillContent>()) {
            const auto preview = std::make_shared<SkillPreviewViewModel>();
            _shelf.FillSkillPreview(*preview, skill->SkillId());
            _viewModel->Skills.Add(preview);
            // The cast to a reference throws `std::bad_cast` if the price is of another kind,
            // while a price with no cash in it adds nothing. Three skills costing 100 cash, 250
            // cash and no cash make 350.
            const auto& firstLevel =
                dynamic_cast<const ResourcePrice&>(_skills.GetLevelUpPrice(skill->SkillId(), 0));
            if (const auto* cash = firstLevel.FindResource<Cash>()) {
                skillsPrice += cash->Amount();
            }
        }
    }
    _viewModel->SkillsPrice.SetValue(skillsPrice);
}

} // namespace korvath
