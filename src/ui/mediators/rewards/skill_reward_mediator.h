/*
 * Declares the mediator of the skill reward screen, which sells skills and pays a cash bonus. The
 * view model carries the state: Enable refills its cards, while LevelReward and
 * ShowRewardMultiplier come from outside and change when the bonus is paid. The services are held
 * by reference, so they have to outlive the mediator.
 */
#pragma once

#include "metagame/core/ids.h"
#include "ui/mediators/view_mediator.h"

namespace korvath {

class CashFlight;
class ICampaignProgressProvider;
class ICharacterService;
class IInventoryService;
class ISkillService;
class RewardedAdProcessingUiWrapper;
class SceneObject;
class Skill;
class SkillShop;
struct LevelRewardsHyperCasualSkillViewModel;
struct LevelRewardsHyperCasualSkillsViewModel;

/// Offers the selected hero's next skills for cash and, once, to multiply the level's reward for an
/// advertisement. Whoever opens the screen first sets `LevelReward` and `ShowRewardMultiplier`.
class LevelRewardsHyperCasualSkillsVewMediator final : public ViewNavigationTrackingMediator,
                                                       public INeedInitialize {
public:
    // The most cards shown at once; fewer, or none, appear when fewer skills qualify.
    static constexpr int SkillsCount = 2;
    // The factor on the whole reward, so the bonus paid on top is 2 times LevelReward. It is also
    // part of the advertisement's placement name.
    static constexpr int CashMultiplier = 3;

    LevelRewardsHyperCasualSkillsVewMediator(IWindowModelsFactory& factory,
                                             ICampaignProgressProvider& progress, SkillShop& shop,
                                             ISkillService& skills, ICharacterService& characters,
                                             IPopupProvider& popups, CashFlight& cashFlight,
                                             IInventoryService& inventory,
                                             RewardedAdProcessingUiWrapper& ads,
                                             IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _progress(progress),
          _shop(shop), _skills(skills), _characters(characters), _popups(popups),
          _cashFlight(cashFlight), _inventory(inventory), _ads(ads) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    using Card = LevelRewardsHyperCasualSkillViewModel;

    // Asked afresh at each call rather than stored; needs a character to be selected.
    CharacterId SelectedCharacter() const;
    void SetupSkills();
    std::shared_ptr<Card> CreateCard(const Skill& skill);
    // Takes the id that a card's Click passes on, and finds the bought card again by it.
    void Skill_OnClick(const std::string& skillId) const;
    void CollectRegularReward() const;
    void GetBonusReward();
    // Runs once the advertisement has been watched, and is the one method here that adds cash to
    // the inventory.
    void CollectMultipliedBonus() const;
    void StartResourceCollectionAnimation(Handle<SceneObject> start, int cash) const;

    IWindowModelsFactory& _factory;
    ICampaignProgressProvider& _progress;
    SkillShop& _shop;
    ISkillService& _skills;
    ICharacterService& _characters;
    IPopupProvider& _popups;
    CashFlight& _cashFlight;
    IInventoryService& _inventory;
    RewardedAdProcessingUiWrapper& _ads;
    std::shared_ptr<LevelRewardsHyperCasualSkillsViewModel> _viewModel;
};

} // namespace korvath
