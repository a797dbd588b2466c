#pragma once

#include "metagame/contracts/characters_provider.h"
#include "ui/mediators/view_mediator.h"

namespace korvath {

class ICharacterUpgradeService;
class IInventoryService;
class ISkillService;
class InputLocker;
class Skill;
class SkillShop;
class SkillView;
enum class SkillUpgradeState;
struct SkillDetailsViewModel;
struct SkillIconViewModel;
struct SkillSlot;
struct SkillTreeViewModel;
struct SkillViewModel;
struct SkillsScreenViewModel;

/// Keeps the skills screen's tree true to the selected hero, and sells its skills.
///
/// A purchase locks input, waits for the unlock animation and only then pays. Too little cash opens
/// the shop instead. The skills screen's mediator enables and disables this one.
class SkillTreeViewMediator final : public IViewMediator, public INeedInitialize {
public:
    SkillTreeViewMediator(Handle<InputLocker> inputLocker, IViewCharactersProvider& characters,
                          SkillShop& shop, ISkillService& skills, IInventoryService& inventory,
                          ICharacterUpgradeService& upgrades, IWindowModelsFactory& factory,
                          IPopupProvider& popups)
        : _inputLocker(inputLocker), _characters(characters), _shop(shop), _skills(skills),
          _inventory(inventory), _upgrades(upgrades), _factory(factory), _popups(popups) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    SkillTreeViewModel& Tree() const;
    SkillDetailsViewModel& Details() const;

    void CharacterSelected(const CharacterInfo& character);
    std::shared_ptr<SkillViewModel> CreateSlot(const Skill& skill);
    void OnSkillLevel(SkillViewModel& model) const;
    void RefreshSlot(SkillViewModel& model, const SkillSlot& slot) const;
    void RefreshUpgradeIndicator(SkillViewModel& model) const;
    void FillSkillIconViewModel(SkillIconViewModel& icon, const SkillSlot& slot) const;
    SkillUpgradeState GetSkillState(const SkillSlot& slot) const;

    void SelectSkill(Handle<SkillView> view) const;
    void FillDetails(const SkillSlot& slot) const;
    void Deselect() const;
    void OnTryUnlockSkill(const std::string& skillName) const;
    void UpgradeCompleteAction(const std::string& skillName) const;

    Handle<InputLocker> _inputLocker;
    IViewCharactersProvider& _characters;
    SkillShop& _shop;
    ISkillService& _skills;
    IInventoryService& _inventory;
    ICharacterUpgradeService& _upgrades;
    IWindowModelsFactory& _factory;
    IPopupProvider& _popups;

    std::shared_ptr<SkillsScreenViewModel> _screen;
    CharacterInfo _character; ///< Whose tree is shown.
    Subscriptions _forThisTree;
    Subscriptions _whileEnabled;
};

} // namespace korvath
