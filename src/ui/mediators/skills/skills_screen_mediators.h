#pragma once

#include "engine/routines/routine.h"
#include "metagame/contracts/characters_provider.h"
#include "ui/mediators/view_mediator.h"

namespace korvath {

class IAssetDatabase;
class ICharacterSkinSetConfig;
class ICharacterUpgradeService;
class IDefaultCharacterSkinSetConfiguration;
class IUINavigator;
class IGameFactory;
class IMissionRestarter;
class IUnitFactory;
class IUnitStand;
class IVisualNotificationsService;
class SkillTreeViewMediator;
struct SkillsScreenViewModel;

/// Opens and closes the three parts of the skills screen together, and stops the game meanwhile.
class SkillsScreenViewMediator final : public ViewNavigationTrackingMediator,
                                       public INeedInitialize {
public:
    SkillsScreenViewMediator(SkillTreeViewMediator& skillTree, IWindowModelsFactory& factory,
                             IUINavigator& navigator, IViewNavigationTrackingService& tracking,
                             IViewCharactersProvider& characters, IUnitFactory& units,
                             IGameFactory& game, IMissionRestarter& missions)
        : ViewNavigationTrackingMediator(tracking), _skillTree(skillTree), _factory(factory),
          _navigator(navigator), _characters(characters), _units(units), _game(game),
          _missions(missions) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;
    void SetPause(bool value);

private:
    void BackClicked();

    SkillTreeViewMediator& _skillTree;
    IWindowModelsFactory& _factory;
    IUINavigator& _navigator;
    IViewCharactersProvider& _characters;
    IUnitFactory& _units;
    IGameFactory& _game;
    IMissionRestarter& _missions;
    std::shared_ptr<SkillsScreenViewModel> _viewModel;
    TimeStop _timeStop;
    Subscription _escape;
};

/// Puts the selected hero on the stand, whose camera runs only while the preview shows.
/// When a hero chosen on the skills screen comes into play: at once while the hero of the level
/// still sits on a perch and nobody has been beaten, since nothing has happened yet; otherwise at
/// the next fight.
enum class HeroChange { None, AtOnce, AtTheNextFight };
HeroChange ChangeOfHero(IUnitFactory& units, const IGameFactory& game,
                        const ICharacterProgressInfo& chosen);

class CharacterPreviewViewMediator final : public IViewMediator, public INeedInitialize {
public:
    CharacterPreviewViewMediator(IWindowModelsFactory& factory, IViewCharactersProvider& characters,
                                 ICharacterUpgradeService& upgrades, Handle<IUnitStand> stand,
                                 IDefaultCharacterSkinSetConfiguration& defaultSkins,
                                 ICharacterSkinSetConfig& skins, IUnitFactory& units,
                                 IGameFactory& game)
        : _factory(factory), _characters(characters), _upgrades(upgrades), _stand(stand),
          _defaultSkins(defaultSkins), _skins(skins), _units(units), _game(game) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void SetCharacter(const CharacterInfo& character) {
        _routines.Start(SetCharacterTask(character));
    }
    Routine SetCharacterTask(CharacterInfo character);
    void UpdateCharacterInfo(const ICharacterProgressInfo& character) const;

    IWindowModelsFactory& _factory;
    IViewCharactersProvider& _characters;
    ICharacterUpgradeService& _upgrades;
    Handle<IUnitStand> _stand;
    IDefaultCharacterSkinSetConfiguration& _defaultSkins;
    ICharacterSkinSetConfig& _skins;
    IUnitFactory& _units;
    IGameFactory& _game;
    std::shared_ptr<SkillsScreenViewModel> _screen;
    RoutineHost _routines;
};

/// Lists the heroes that the player owns, and selects the one that is tapped. The list only grows.
class CharacterSelectViewMediator final : public IViewMediator, public INeedInitialize {
public:
    CharacterSelectViewMediator(IWindowModelsFactory& factory, IViewCharactersProvider& characters,
                                IVisualNotificationsService& badges,
                                IDefaultCharacterSkinSetConfiguration& defaultSkins,
                                ICharacterSkinSetConfig& skins, IAssetDatabase& assets)
        : _factory(factory), _characters(characters), _badges(badges), _defaultSkins(defaultSkins),
          _skins(skins), _assets(assets) {}

    void Initialize() override;
    void Enable() override;
    /// The highlight and the badges stay current while the screen is closed.
    void Disable() override {}

private:
    void AddCharacterToList(const ICharacterProgressInfo& character);
    void NewCharacterSelected(const CharacterInfo& character) const;
    void TrySelectCharacter(const std::string& id) const;

    IWindowModelsFactory& _factory;
    IViewCharactersProvider& _characters;
    IVisualNotificationsService& _badges;
    IDefaultCharacterSkinSetConfiguration& _defaultSkins;
    ICharacterSkinSetConfig& _skins;
    IAssetDatabase& _assets;
    std::shared_ptr<SkillsScreenViewModel> _screen;
    Subscriptions _badgeCounts;
};

} // namespace korvath
