/*
 * Runs the skills screen around the skill tree: one mediator opens and closes the parts and stops
 * time, one shows the selected character on a stand, and one fills the list of characters to pick
 * from. They meet in the shared screen view model and in the characters provider: a tap in the
 * list only asks the provider to select, and its CharacterSelected event then updates the
 * highlight and the stand. ChangeOfHero decides when the choice reaches the level, both for the
 * notice in the preview and for the restart when the player goes back.
 */
#include "ui/mediators/skills/skills_screen_mediators.h"

#include "levels/game_factory.h"
#include "levels/level_loop.h"
#include "metagame/configuration/character_configuration.h"
#include "services/characters/character_upgrade_service.h"
#include "ui/assets/asset_database.h"
#include "ui/badges/visual_notifications_service.h"
#include "ui/contracts/game_flow_contracts.h"
#include "ui/mediators/skills/skill_tree_view_mediator.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/skills/skills_screen.h"
#include "ui/views/skills/unit_stand.h"
#include "units/factory/character_skin_set.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"
#include "units/stats/unit_stats.h"

#include <algorithm>

namespace korvath {

void SkillsScreenViewMediator::Initialize() {
    _viewModel = Attach<SkillsScreenViewModel>(_factory);
    _escape = BackOnEscape(_navigator, _viewModel, _viewModel->Back);
}

void SkillsScreenViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    // Before the parts, so that bad data in one of them still leaves a way out.
    _viewModel->Back.AddListener(this, &SkillsScreenViewMediator::BackClicked);
    // Paired with the SetPause(false) in Disable.
    SetPause(true);
    _viewModel->CharacterSelectViewModel.TryShow.Execute();
    _viewModel->PreviewCharacterViewModel.TryShow.Execute();
    _skillTree.Enable();
}

void SkillsScreenViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _viewModel->CharacterSelectViewModel.Hide.Execute();
    _viewModel->PreviewCharacterViewModel.Hide.Execute();
    _skillTree.Disable();
    // Enable adds this listener at each opening; left in place, a second opening would make one
    // click go back twice.
    _viewModel->Back.RemoveListener(this, &SkillsScreenViewMediator::BackClicked);
    SetPause(false);
}

void SkillsScreenViewMediator::SetPause(bool value) {
    if (value) {
        _timeStop.Begin();
    } else {
        _timeStop.End();
    }
}

HeroChange ChangeOfHero(IUnitFactory& units, const IGameFactory& game,
                        const ICharacterProgressInfo& chosen) {
    const Handle<IUnit> fighter = units.Player();
    // The fighter is tested before it is used. Presets are compared by address, so both sides must
    // refer to the same preset object for the character already playing to count as no change.
    if (!chosen.IsObtained() || !fighter || !fighter->IsActive() ||
        fighter->Stats().Preset() == &chosen.Preset()) {
        return HeroChange::None;
    }
    const Handle<ILevelLoop> level = game.Level();
    // Without a level the fight counts as begun, so the choice waits. A fighter on a pillar at
    // progress 0 is replaced at once; at progress 0.2, or off the pillar, the chosen one waits for
    // the next fight.
    const bool hasBegun = !level || level->Progress().Value() > 0.0f;
    return fighter->Has(attr::OnPillar) && !hasBegun ? HeroChange::AtOnce
                                                     : HeroChange::AtTheNextFight;
}

void SkillsScreenViewMediator::BackClicked() {
    _navigator.Back();
    // The provider may have no selection, so it is tested before it is dereferenced. The other two
    // results need nothing here.
    if (const CharacterInfo chosen = _characters.SelectedCharacter();
        chosen && ChangeOfHero(_units, _game, *chosen) == HeroChange::AtOnce) {
        // The level starts again round the chosen hero.
        _missions.RestartMission();
    }
}

void CharacterPreviewViewMediator::Initialize() {
    _screen = _factory.Build<SkillsScreenViewModel>();
    ListenTo(_screen->PreviewCharacterViewModel);
    _characters.CharacterSelected().Add(this, &CharacterPreviewViewMediator::SetCharacter);
    _upgrades.OnNextCharacterUnlocked().Add(this, [this](const CharacterUpgradeResponse&) {
        // An unlock changes what is known about the character, not who stands on the stand, so
        // only the texts and flags are refreshed.
        UpdateCharacterInfo(*_characters.SelectedCharacter());
    });
}

void CharacterPreviewViewMediator::Enable() {
    // The stand must be running before SetCharacter, whose task takes a texture from it one frame
    // later.
    _stand->SetActive(true);
    _screen->PreviewCharacterViewModel.Show.Execute();
    SetCharacter(_characters.SelectedCharacter());
}

void CharacterPreviewViewMediator::Disable() {
    _stand->SetActive(false);
}

// Takes the character by value, because the coroutine goes on after a frame, when the reference
// that SetCharacter received may be gone.
Routine CharacterPreviewViewMediator::SetCharacterTask(CharacterInfo character) {
    const CharacterSkinId skin = _defaultSkins.GetDefaultCharacterSkin(character->Id());
    _stand->SetCharacter(&character->Preset(), _skins.GetCharacterSkinConfig(skin).Skin);
    // Gives the stand a frame with the new character before UpdateCharacterInfo takes its texture.
    co_await NextFrame();
    UpdateCharacterInfo(*character);
}

void CharacterPreviewViewMediator::UpdateCharacterInfo(
    const ICharacterProgressInfo& character) const {
    PreviewCharacterViewModel& preview = _screen->PreviewCharacterViewModel;
    preview.SkinRender.SetValue(_stand->CurrentTexture());
    preview.Name.SetValue(character.Preset().Name());
    preview.IsAvailable.SetValue(character.IsObtained());
    // The hero of a fight under way stays in it; the one chosen takes over at the next.
    const bool isWaiting = ChangeOfHero(_units, _game, character) == HeroChange::AtTheNextFight;
    // The name makes the notice; an empty string stands for a character that is not obtained,
    // already plays or would take over at once.
    preview.PlaysFromNextFight.SetValue(isWaiting ? character.Preset().Name() : std::string());
}

void CharacterSelectViewMediator::Initialize() {
    _screen = _factory.Build<SkillsScreenViewModel>();
    ListenTo(_screen->CharacterSelectViewModel);
    _characters.CharacterSelected().Add(this, &CharacterSelectViewMediator::NewCharacterSelected);
}

void CharacterSelectViewMediator::Enable() {
    CharacterSelectViewModel& list = _screen->CharacterSelectViewModel;
    list.Show.Execute();
    // Buttons outlive the closing of the screen, so only missing ones are added: with two of three
    // characters listed, one button is made. Characters are not filtered by IsObtained; the button
    // carries that flag.
    for (const CharacterInfo& character : _characters.AllCharacters()) {
        const auto isItsButton = [&](const auto& button) {
            return button->CharacterId.Value() == character->Id().ToString();
        };
        if (std::ranges::none_of(list.Characters, isItsButton)) {
            AddCharacterToList(*character);
        }
    }
    // Buttons made just now have not heard any selection event, so the highlight is set for the
    // whole list.
    NewCharacterSelected(_characters.SelectedCharacter());
}

void CharacterSelectViewMediator::AddCharacterToList(const ICharacterProgressInfo& character) {
    const CharacterSkinConfig& skin =
        _skins.GetCharacterSkinConfig(_defaultSkins.GetDefaultCharacterSkin(character.Id()));
    const auto button = std::make_shared<CharacterSelectButtonViewModel>();
    button->CharacterId.SetValue(character.Id());
    button->Icon.SetValue(_assets.GetSpriteAsset(skin.CharactersListSprite).Sprite);
    button->IsObtained.SetValue(character.IsObtained());
    button->TrySelect.AddListener(this, &CharacterSelectViewMediator::TrySelectCharacter);
    // The handler shares ownership of the button and stays subscribed for as long as _badgeCounts
    // holds it. A count of 3 lights the badge, 0 puts it out.
    _badgeCounts +=
        _badges.GetAmount(VisualNotificationsList::SkillsOf(character.Id()))
            .Subscribe([button](int count) { button->HasUpgrades.SetValue(count > 0); });
    // Added last, so that whoever watches the list receives a button that is already filled in.
    _screen->CharacterSelectViewModel.Characters.Add(button);
}

void CharacterSelectViewMediator::NewCharacterSelected(const CharacterInfo& character) const {
    for (const auto& button : _screen->CharacterSelectViewModel.Characters) {
        // Writing both true and false clears the former highlight in the same pass.
        button->IsSelected.SetValue(button->CharacterId.Value() == character->Id().ToString());
    }
}

void CharacterSelectViewMediator::TrySelectCharacter(const std::string& id) const {
    // The highlight is left alone here; it moves when the provider reports the selection, so a
    // refused one changes nothing.
    _characters.TrySelectCharacter(CharacterId(id));
}

} // namespace korvath
