/*
 * Builds one view model for each slot of the selected character's skill tree, keeps it current
 * through subscriptions, and drives the details panel and the purchase. A change of character
 * discards the old subscriptions and builds everything anew; after that, changes of cash refresh
 * the upgrade indicators, and changes of a skill's level refresh its slot and its children. A
 * purchase runs from OnTryUnlockSkill through the panel's animation to UpgradeCompleteAction, with
 * input locked in between. _character must be set before any slot is built or refreshed, because
 * the state of a slot depends on it.
 */
#include "ui/mediators/skills/skill_tree_view_mediator.h"

#include "metagame/core/resources.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/skill_service.h"
#include "presentation/input/input_switches.h"
#include "services/analytics/analytics.h"
#include "services/characters/character_upgrade_service.h"
#include "ui/mediators/skills/skill_shop.h"
#include "ui/views/cash/cash_popups.h"
#include "ui/views/skills/skills_screen.h"

namespace korvath {

void SkillTreeViewMediator::Initialize() {
    _screen = _factory.Build<SkillsScreenViewModel>();
    // The listeners added here are not dropped by Disable, so the tree follows the selected
    // character while the screen is closed as well.
    _characters.CharacterSelected().Add(this, &SkillTreeViewMediator::CharacterSelected);
    _upgrades.OnNextCharacterUnlocked().Add(this, [this](const CharacterUpgradeResponse&) {
        CharacterSelected(_characters.SelectedCharacter());
    });
    Details().UnlockAnimationFinished.AddListener(this,
                                                  &SkillTreeViewMediator::UpgradeCompleteAction);
}

void SkillTreeViewMediator::Enable() {
    // Drops what an earlier Enable subscribed, so that no handler runs twice. It also means that
    // the Hide inside CharacterSelected below does not reach the handler that is subscribed after
    // it.
    _whileEnabled = {};
    CharacterSelected(_characters.SelectedCharacter());
    _whileEnabled += Details().Hide.Subscribe([this] {
        Deselect();
        Tree().RecalculateSize.Execute();
    });
    _whileEnabled += Details().Show.Subscribe([this] { Tree().RecalculateSize.Execute(); });
    _whileEnabled += Details().TryUnlock.Subscribe(
        [this](const std::string& skillName) { OnTryUnlockSkill(skillName); });
    // GetSkillsTree stores no empty tier, so a tree that has tiers has a first root to open. This
    // comes after the subscriptions, so that the Show it causes recalculates the size of the tree.
    if (!Tree().Skills.empty()) {
        SelectSkill(Tree().Skills.front().front()->View.Value());
    }
}

void SkillTreeViewMediator::Disable() {
    // Closing the screen during the unlock animation must not leave input locked until
    // UpgradeCompleteAction runs.
    _inputLocker->Unlock();
    _whileEnabled = {};
}

SkillTreeViewModel& SkillTreeViewMediator::Tree() const {
    return _screen->SkillTreeViewModel;
}

SkillDetailsViewModel& SkillTreeViewMediator::Details() const {
    return Tree().SkillDetailsViewModel;
}

void SkillTreeViewMediator::CharacterSelected(const CharacterInfo& character) {
    // The old subscriptions go first, since their handlers hold the old models but would read the
    // new _character.
    _forThisTree = {};
    _character = character;
    // Hidden while the old slots are still in the tree, so that the Hide handler can deselect
    // them.
    Details().Hide.Execute();
    Tree().Skills.clear();

    // The tiers are gathered aside and put into the tree in one move. Until then Skills stays
    // empty, which tells OnSkillLevel that the tree is not complete. A skill that stands in two
    // tiers gets two models, each with its own subscriptions.
    std::vector<SkillTreeViewModel::Tier> tiers;
    for (const SkillShop::Tier& tier : _shop.GetSkillsTree(character->Id())) {
        SkillTreeViewModel::Tier& models = tiers.emplace_back();
        for (const SkillSlot& slot : tier) {
            models.push_back(CreateSlot(slot.Skill));
        }
    }
    Tree().Skills = std::move(tiers);
    Tree().ObtainedSkillsCount.SetValue(Tree().CountObtained());
    Tree().UpdateSkillTree.Execute();
}

std::shared_ptr<SkillViewModel> SkillTreeViewMediator::CreateSlot(const Skill& skill) {
    const auto model = std::make_shared<SkillViewModel>();
    model->SkillId.SetValue(skill.Id());
    for (const SkillSlot& child : _skills.GetChildSkills(_character->Id(), skill.Id())) {
        model->ChildrenSkills.push_back(child.Skill.Id());
    }
    model->Select.AddListener(this, &SkillTreeViewMediator::SelectSkill);
    // The handlers share ownership of the model, so it lives at least until _forThisTree is
    // cleared.
    _forThisTree +=
        _inventory.GetCash().Subscribe([this, model](int) { RefreshUpgradeIndicator(*model); });
    // The listener's copy of the skill keeps the level that it listens to alive.
    _forThisTree += skill.Level().Subscribe([this, model, skill](int) { OnSkillLevel(*model); });
    return model;
}

void SkillTreeViewMediator::OnSkillLevel(SkillViewModel& model) const {
    // Fetched anew, because IsUnlocked belongs to the slot and not to the skill whose level was
    // heard.
    RefreshSlot(model, _shop.GetSlot(_character->Id(), SkillId(model.SkillId.Value())));
    // During the build a child may have no model yet for FindSlot to return, so only the slot
    // itself is refreshed.
    if (Tree().Skills.empty()) {
        return;
    }
    // The state of a child depends on its parents: obtaining a parent can turn a child from Locked
    // to CanUpgrade although the child's own level has not moved.
    for (const SkillSlot& child :
         _skills.GetChildSkills(_character->Id(), SkillId(model.SkillId.Value()))) {
        RefreshSlot(*Tree().FindSlot(child.Skill.Id().ToString()), child);
    }
    Tree().ObtainedSkillsCount.SetValue(Tree().CountObtained());
}

void SkillTreeViewMediator::RefreshSlot(SkillViewModel& model, const SkillSlot& slot) const {
    model.Level.SetValue(slot.Skill.Level().Value());
    model.IsObtained.SetValue(slot.Skill.IsObtained());
    model.IsUnlocked.SetValue(slot.IsUnlocked);
    model.IsMaxLevel.SetValue(slot.Skill.HasMaxLevel());
    RefreshUpgradeIndicator(model);
    FillSkillIconViewModel(model.SkillIconViewModel, slot);
}

void SkillTreeViewMediator::RefreshUpgradeIndicator(SkillViewModel& model) const {
    // A character that is not obtained shows no indicator, whatever the cash. Called for changes
    // of cash as well as of level.
    model.CanUpgradeSkill.SetValue(
        _character->IsObtained() &&
        _skills.CanObtain(_character->Id(), SkillId(model.SkillId.Value())));
}

void SkillTreeViewMediator::FillSkillIconViewModel(SkillIconViewModel& icon,
                                                   const SkillSlot& slot) const {
    icon.Icon.SetValue(_shop.SpriteOf(slot.Skill.IconId()));
    icon.SkillState.SetValue(GetSkillState(slot));
}

SkillUpgradeState SkillTreeViewMediator::GetSkillState(const SkillSlot& slot) const {
    // Both are required: a skill that reports its highest level without being obtained is still
    // judged by the conditions of sale below. Those do not ask CanObtain, so a skill shown as
    // CanUpgrade can still be refused in OnTryUnlockSkill.
    if (slot.Skill.IsObtained() && slot.Skill.HasMaxLevel()) {
        return SkillUpgradeState::MaxLevel;
    }
    const bool isOnSale = _character->IsObtained() && slot.IsUnlocked && slot.Skill.CanLevelUp() &&
                          _skills.HasObtainedParentSkills(_character->Id(), slot.Skill.Id());
    return isOnSale ? SkillUpgradeState::CanUpgrade : SkillUpgradeState::Locked;
}

void SkillTreeViewMediator::SelectSkill(Handle<SkillView> view) const {
    const std::string skillName = view->SkillId();
    Analytics::OpenSkillDetails(skillName);
    Deselect();
    view->ViewModel().IsSelected.SetValue(true);
    Details().SkillView.SetValue(view);
    // Opened first, because a closed panel does not start the video that it is given.
    Details().Show.Execute();
    FillDetails(_shop.GetSlot(_character->Id(), SkillId(skillName)));
    Tree().SelectSkillSlot.Execute(skillName);
}

void SkillTreeViewMediator::FillDetails(const SkillSlot& slot) const {
    const Skill& skill = slot.Skill;
    SkillDetailsViewModel& details = Details();
    FillSkillIconViewModel(details.SkillIconViewModel, slot);
    details.SkillId.SetValue(skill.Id());
    // Even when unchanged: the unlock animation hides the button behind the view model's back.
    details.SkillState.SetValueAndNotify(GetSkillState(slot));
    details.SkillName.SetValue(skill.LocalizedNameKey());
    details.SkillDescription.SetValue(skill.LocalizedDescriptionKey());
    details.SkillPreviewImage.SetValue(_shop.PreviewImageOf(skill));
    details.SkillPreviewVideoClip.SetValueAndNotify(_shop.PreviewVideoOf(skill));
    // A skill without a cash price leaves the number that the panel showed before.
    details.Price.SetValue(SkillShop::CashPriceOf(skill).value_or(details.Price.Value()));

    SkillDetailsViewModel::ComboSteps steps;
    for (const SkillComboItemData& press : skill.ComboSequence()) {
        // The reference points into the heap object, not into the vector, so it stays valid as the
        // vector grows.
        SkillComboViewModel& step = *steps.emplace_back(std::make_shared<SkillComboViewModel>());
        step.IsTap = press.Type == SkillComboItemData::ComboType::Tap;
        step.Icon = _shop.SpriteOf(press.IconId);
        step.Count = press.Count;
        step.UseCounter = press.UseCounter;
    }
    details.ComboViewModels.SetValue(std::move(steps));
}

void SkillTreeViewMediator::Deselect() const {
    // No selected slot is remembered, so all are cleared.
    for (const std::shared_ptr<SkillViewModel>& slot : Tree().AllSlots()) {
        slot->IsSelected.SetValue(false);
    }
}

void SkillTreeViewMediator::OnTryUnlockSkill(const std::string& skillName) const {
    if (_skills.CanObtain(_character->Id(), SkillId(skillName))) {
        _inputLocker->Lock();
        Details().PlayUnlockAnimation.Execute();
    } else {
        // The reason is set before the popup is shown; it is empty when the price in cash is
        // covered and CanObtain refused for another cause.
        _factory.Build<CashShopPopupViewModel>()->Reason.SetValue(
            SkillShop::CashLackingFor(_shop.GetSlot(_character->Id(), SkillId(skillName)).Skill,
                                      _inventory.GetCash().Amount()));
        _popups.Show<CashShopPopupViewModel>();
    }
}

void SkillTreeViewMediator::UpgradeCompleteAction(const std::string& skillName) const {
    // Unlocked before Buy, which can throw and would then leave input locked.
    _inputLocker->Unlock();
    _shop.Buy(_character->Id(), SkillId(skillName));
    // This touches the panel's icon alone; the slot in the tree follows the skill's level through
    // OnSkillLevel.
    Details().SkillIconViewModel.SkillState.SetValue(SkillUpgradeState::MaxLevel);
}

} // namespace korvath
