/*
 * Fills the skill screen with cards for sale and handles buying, collecting and the cash bonus.
 * Enable rebuilds the cards from the shop's slots; a tap on one either buys the skill or opens the
 * cash shop popup. The bonus runs through PressAdButton to CollectMultipliedBonus, which works
 * from the LevelReward already in the view model.
 */
#include "ui/mediators/rewards/skill_reward_mediator.h"

#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/skill_service.h"
#include "services/analytics/analytics.h"
#include "ui/mediators/cash/cash_flight.h"
#include "ui/mediators/rewards/reward_ads.h"
#include "ui/mediators/skills/skill_shop.h"
#include "ui/views/cash/cash_popups.h"
#include "ui/views/rewards/skill_reward_screen.h"

namespace korvath {
namespace {

using Mediator = LevelRewardsHyperCasualSkillsVewMediator;

std::string AdPlacement() {
    // Gives X3 while CashMultiplier is 3, so a new multiplier also changes the names sent to
    // analytics.
    return "X" + std::to_string(Mediator::CashMultiplier);
}

} // namespace

void Mediator::Initialize() {
    _viewModel = Attach<LevelRewardsHyperCasualSkillsViewModel>(_factory);
    _viewModel->CollectMissionReward.AddListener(this, &Mediator::CollectRegularReward);
    _viewModel->WatchAd.AddListener(this, &Mediator::GetBonusReward);
}

void Mediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    _viewModel->Skills.Clear();
    _viewModel->ClearSkills.Execute();
    SetupSkills();
}

void Mediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _ads.Dispose(true);
}

CharacterId Mediator::SelectedCharacter() const {
    return _characters.GetSelected().value().Id();
}

void Mediator::SetupSkills() {
    const CharacterId character = SelectedCharacter();
    for (const SkillSlot& slot : _shop.GetAllSlots(character)) {
        // A skill is offered when its slot is unlocked, it is not yet obtained and its parents
        // are. The first SkillsCount of these in slot order get a card; a third is passed over.
        const bool isNext = slot.IsUnlocked && !slot.Skill.IsObtained() &&
                            _skills.HasObtainedParentSkills(character, slot.Skill.Id());
        if (isNext && _viewModel->Skills.Count() < SkillsCount) {
            _viewModel->Skills.Add(CreateCard(slot.Skill));
        }
    }
    // Notifies even if the value is the same as on the last visit, so listeners hear of the
    // rebuilt list.
    _viewModel->ShowSkills.SetValueAndNotify(!_viewModel->Skills.IsEmpty());
}

std::shared_ptr<Mediator::Card> Mediator::CreateCard(const Skill& skill) {
    const auto card = std::make_shared<Card>();
    card->SkillIconViewModel.Icon.SetValue(_shop.SpriteOf(skill.IconId()));
    card->SkillIconViewModel.SkillState.SetValue(SkillUpgradeState::CanUpgrade);
    card->SkillId.SetValue(skill.Id());
    card->SkillName.SetValue(skill.LocalizedNameKey());
    card->SkillPreviewImage.SetValue(_shop.PreviewImageOf(skill));
    card->SkillPreviewVideoClip.SetValue(_shop.PreviewVideoOf(skill));
    // A skill without a cash price shows 0.
    card->Price.SetValue(SkillShop::CashPriceOf(skill).value_or(0));
    card->Click.AddListener(this, &Mediator::Skill_OnClick);
    return card;
}

void Mediator::Skill_OnClick(const std::string& skillId) const {
    if (!_skills.CanObtain(SelectedCharacter(), SkillId(skillId))) {
        _factory.Build<CashShopPopupViewModel>()->Reason.SetValue(
            SkillShop::CashLackingFor(_shop.GetSlot(SelectedCharacter(), SkillId(skillId)).Skill,
                                      _inventory.GetCash().Amount()));
        _popups.Show<CashShopPopupViewModel>();
        return;
    }
    // No card is added or removed after the purchase, so a skill that it makes available appears
    // only at the next Enable.
    _shop.Buy(SelectedCharacter(), SkillId(skillId));
    // The card turns to its bought look; its icon keeps the plate of a skill on sale.
    for (const std::shared_ptr<Card>& card : _viewModel->Skills) {
        if (card->SkillId.Value() == skillId) {
            card->IsUnlocked.SetValue(true);
            break;
        }
    }
}

void Mediator::CollectRegularReward() const {
    // Shows the amount held in the campaign progress, not LevelReward, which the bonus below
    // raises.
    StartResourceCollectionAnimation(_viewModel->RewardTransform.Value(),
                                     _progress.Get().GetLastRegularResourceReward<Cash>().Amount());
}

void Mediator::GetBonusReward() {
    PressAdButton(_ads, _viewModel->WatchAdButton, AdPlacement(),
                  [this] { CollectMultipliedBonus(); });
}

void Mediator::CollectMultipliedBonus() const {
    _viewModel->ShowRewardMultiplier.SetValue(false);
    const std::int64_t reward = _viewModel->LevelReward.Value();
    // LevelReward already counts the reward once, so only the rest is added: 100 gives a bonus of
    // 100 * 2 = 200 and a new LevelReward of 300. The product is formed in 64 bits, since
    // 1500000000 * 2 is more than a 32-bit int holds.
    const Cash bonus(SaturatedAmount(reward * (CashMultiplier - 1)));
    _inventory.AddCash(bonus);
    _viewModel->LevelReward.SetValue(SaturatedAmount(reward + bonus.Amount()));
    Analytics::CollectResource(bonus, AdPlacement() + "Reward");
    StartResourceCollectionAnimation(_viewModel->BonusRewardTransform.Value(), bonus.Amount());
}

void Mediator::StartResourceCollectionAnimation(Handle<SceneObject> start, int cash) const {
    _cashFlight.Start(start, cash, _shop.SpriteOf(SpriteAssetId("Cash")));
}

} // namespace korvath
