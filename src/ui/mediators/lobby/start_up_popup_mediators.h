/*
 * Declares the three popup mediators and what each depends on. Services come in by reference and
 * must outlive the mediator; the view models are shared pointers that stay null until `Initialize`
 * attaches them. Only the policy popup derives from the tracking mediator, so it alone takes the
 * tracking service. The other two implement the plain interface with an empty `Disable`, as they
 * hold no timers or subscriptions that would need ending.
 */
#pragma once

#include "ui/mediators/view_mediator.h"

#include "engine/canvas/sprite.h"

#include <memory>
#include <vector>

namespace korvath {

class IAssetDatabase;
class ICampaignProgressProvider;
class ICharacterSkinSetConfig;
class IConfigProviderService;
class IDefaultCharacterSkinSetConfiguration;
class IGameStateStorage;
class ILocationRangeProvider;
class IPromoCharactersService;
struct FamilyPolicyViewModel;
struct LevelPackProgressPopupViewModel;
// Naming it is enough for the declarations below, which take a vector of it by reference; code
// that fills or walks such a vector needs the full definition.
struct LevelStructure;
struct NewGameUpdateViewModel;
// Declared without its values, which still lets `GetLevelState` return it by value. A scoped enum
// has `int` underneath unless told otherwise, so its definition has to keep to that.
enum class LevelIndicatorState;

/// Consent to the privacy policy and the terms of use, kept in the saved game once given.
class FamilyPolicyViewMediator final : public ViewNavigationTrackingMediator,
                                       public INeedInitialize {
public:
    FamilyPolicyViewMediator(IWindowModelsFactory& factory, IGameStateStorage& storage,
                             IConfigProviderService& configs,
                             IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _storage(storage),
          _configs(configs) {}

    void Initialize() override;
    void Enable() override;

private:
    void CheckBoxClick();
    void PlayClick();

    IWindowModelsFactory& _factory;
    IGameStateStorage& _storage;
    IConfigProviderService& _configs;
    // A shared pointer copes with a type that is incomplete here, so the view's header stays out
    // of this one.
    std::shared_ptr<FamilyPolicyViewModel> _viewModel;
};

/// The greeting after a major update. It shows the cash the player already holds, and grants
/// nothing.
class NewGameUpdateViewMediator final : public IViewMediator, public INeedInitialize {
public:
    NewGameUpdateViewMediator(IWindowModelsFactory& factory, IGameStateStorage& storage)
        : _factory(factory), _storage(storage) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override {}

private:
    void Claim();

    IWindowModelsFactory& _factory;
    IGameStateStorage& _storage;
    std::shared_ptr<NewGameUpdateViewModel> _viewModel;
};

/// The levels of the pack round the current one, with the picture of the place that comes next.
/// The range the game has to offer is empty, which leaves an empty row.
class LevelPackProgressViewMediator final : public IViewMediator, public INeedInitialize {
public:
    LevelPackProgressViewMediator(IWindowModelsFactory& factory,
                                  ICampaignProgressProvider& campaign,
                                  IConfigProviderService& configs,
                                  IPromoCharactersService& promotions, IAssetDatabase& assets,
                                  IDefaultCharacterSkinSetConfiguration& defaultSkins,
                                  ILocationRangeProvider& levels, ICharacterSkinSetConfig& skins)
        : _factory(factory), _campaign(campaign), _configs(configs), _promotions(promotions),
          _assets(assets), _defaultSkins(defaultSkins), _levels(levels), _skins(skins) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override {}

    // Static and free of the mediator's state: the result depends on the arguments alone.
    static LevelIndicatorState GetLevelState(int currentIndex, int index, bool isBoss,
                                             bool isPromoCharacter);

private:
    // Expects the range without its last level, and `currentIndex` counted from the start of that
    // range.
    void InitLevelPackProgressIndicators(const std::vector<LevelStructure>& levels,
                                         int currentIndex) const;
    void PrepareIndicators(int count) const;
    // `isCompleted` picks between the two pictures of the same promotion.
    Sprite PromoImage(int level, bool isCompleted) const;

    IWindowModelsFactory& _factory;
    ICampaignProgressProvider& _campaign;
    IConfigProviderService& _configs;
    IPromoCharactersService& _promotions;
    IAssetDatabase& _assets;
    IDefaultCharacterSkinSetConfiguration& _defaultSkins;
    ILocationRangeProvider& _levels;
    ICharacterSkinSetConfig& _skins;
    std::shared_ptr<LevelPackProgressPopupViewModel> _levelPackProgress;
};

} // namespace korvath
