/*
 * Supplies the panel's options for cash, heroes, campaign and skills. Cash, heroes and skills are
 * changed through ICheatService, which saves them, and levels are completed through the level
 * service. What the user picks is kept in members: the cash to add, the level to reach and the
 * chosen skill. The skill selector is rebuilt when the panel's visibility changes, because its
 * list depends on the selected hero, and the single-skill buttons act on whatever id it last
 * stored.
 */
#include "cheats/cheat_options.h"
#include "cheats/cheat_service.h"
#include "engine/core/time.h"
#include "engine/preferences/preferences.h"
#include "levels/generation/level.h"
#include "levels/pools/new_enemies_researcher.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/core/content.h"
#include "metagame/services/inventory_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "ui/contracts/game_flow_contracts.h"
#include "units/factory/unit_factory.h"
#include "units/health/death_handler.h"

#include <algorithm>
#include <map>

namespace korvath {

using namespace debug_option;

namespace {

/// What "Select Skill" offers for each hero, evasion first. A hero who is not here gets no
/// selector.
const std::vector<std::string>* SelectableSkills(const CharacterId& hero) {
    // Static, so the pointer returned into it stays valid for callers. No list may be empty, since
    // ShowSkillSelector takes its front.
    static const std::map<std::string, std::vector<std::string>, std::less<>> Skills = {
        {"Vornik",
         {"VornikEvasion", "AirCombo", "WebStrike", "WebShot", "YankEnemy", "SwingKick", "YankDown",
          "VornikFatalityMelee", "ThrowEnemy", "VornikAirLaunchSplash",
          "VornikExtraFocusOnFullCombo", "VornikExtraFocusOnLowHP", "VornikFatalityRange"}},
        {"Zubrikan",
         {"ZubrikEvasion", "ZubrikPunchHard", "ZubrikOneRocket", "ZubrikLaser",
          "ZubrikAirPunchHard", "ZubrikFourRockets", "ZubrikWave", "ZubrikFatalityBase",
          "ZubrikEnergyRecharger", "ZubrikExtraFocusOnFullCombo", "ZubrikSixRockets",
          "ZubrikPlasmablade", "ZubrikFatalityImproved"}},
        {"Bramor",
         {"Bramor_Evasion", "Bramor_ThrowGroundDust", "Bramor_HandsClap", "Bramor_ThrowStone",
          "Bramor_RageRun", "Bramor_FeetClapWaveEmitter", "Bramor_JumpStrike",
          "Bramor_ThrowBigStone", "Bramor_FastBlood", "Bramor_ExtraRageOnHitting",
          "Bramor_ExtraRageOnTakingDamage", "Bramor_Earthquake"}},
        {"Ruxmar",
         {"RuxmarEvasion", "ShockingShoot", "PowerStrike", "DashStrike", "Ruxmar_ShockingRain",
          "Ruxmar_ChainStrike", "Ruxmar_FatalityMelee2", "Ruxmar_ShockingGrenade",
          "Ruxmar_PowerStrikeSplash", "Ruxmar_ShadowStrike", "Ruxmar_ExtraShockTime",
          "Ruxmar_FastRecharge", "Ruxmar_FatalityBike"}},
        {"Thessor",
         {"ThessorEvasion", "ThessLightningHammer", "ThessDashEscape", "ThessThrowShield",
          "ThessPowerSplash", "ThessFatality", "ThessStormHammer", "ThessBouncingShield",
          "ThessShieldRain", "ThessStormSpreader", "ThessAccelerator", "ThessGrandFatality"}},
        {"Zeffa",
         {"ZeffaEvasion", "ZeffaAirCombo", "ZeffaWebStrike", "ZeffaWebShot", "ZeffaYankEnemy",
          "ZeffaSwingKick", "ZeffaYankDown", "ZeffaFatalityMelee", "ZeffaThrowEnemy",
          "ZeffaAirLaunchSplash", "ZeffaExtraFocusOnFullCombo", "ZeffaExtraFocusOnLowHP",
          "ZeffaFatalityRange"}},
    };
    const auto found = Skills.find(hero.ToString());
    return found == Skills.end() ? nullptr : &found->second;
}

} // namespace

void CheatOptions::AddWealthOptions(DebugPanel& panel) {
    panel.Add({"Cash", 0, "Value", Of(_cashValue)});
    // Reads the value when pressed, so it adds what has been entered by then.
    panel.Add({"Cash", 1, "Add", Button{[this] { AddCash(_cashValue); }}});
    panel.Add({"Cash", 2, "Add +100000", Button{[this] { AddCash(100000); }}});
    panel.Add({"Characters", 0, "Unlock All", Button{[this] { UnlockAllCharacters(); }}});
    panel.Add({"Reset Game", 0, "Reset", Button{[] { Preferences::Current().DeleteAll(); }}});
}

void CheatOptions::AddCampaignOptions(DebugPanel& panel) {
    const auto completeLevel = [this] {
        // Returns time to its normal speed before the signal goes out, in case something had
        // changed it.
        Time::SetScale(1.0f);
        Get<ICheatSignalObserver>().Fire(CompleteCampaignLevelCheatSignal{});
    };
    const auto killPlayer = [this] {
        // An empty handle, when there is no player, makes the button do nothing.
        if (const Handle<IUnit> player = Get<IUnitFactory>().Player()) {
            player->Attributes().Apply(attr::Dying);
            player->DeathHandler().Death();
        }
    };
    // Below the level reached there is nothing to set: the button completes levels, and takes
    // none back.
    const auto setLevel = [this](int level) {
        // With level 7 reached, 3 is stored as 7 and 10 as 10.
        _campaignLevel =
            std::max(level, Get<IGameStateStorage>().Get().CampaignProgress.CurrentLevel);
    };
    panel.Add(
        {"Campaign", 0, "Level", Number<int>{[this] { return CampaignLevel(); }, setLevel, 1}});
    panel.Add({"Campaign", 1, "Set Level", Button{[this] { SetLevel(); }}});
    panel.Add({"Campaign", 2, "Complete Current Level", Button{completeLevel}});
    panel.Add({"Campaign", 2, "Restart Level",
               Button{[this] { Get<IMissionRestarter>().RestartMission(); }}});
    panel.Add({"Player", 0, "KillPlayer", Button{killPlayer}});
}

void CheatOptions::AddSkillOptions(DebugPanel& panel) {
    const auto unlock = [this] {
        // The id stays empty until a selector has been shown for the first time.
        if (!_lockUnlockSkillId.empty()) {
            Get<ICheatService>().UnlockSkill(SkillId(_lockUnlockSkillId));
        }
    };
    const auto lock = [this] {
        if (!_lockUnlockSkillId.empty()) {
            Get<ICheatService>().LockSkill(SkillId(_lockUnlockSkillId));
            // LockSkill changes the skills and not the cash, so those who watch the cash need this
            // nudge.
            TouchCash();
        }
    };
    const auto lockAll = [this] {
        Get<ICheatService>().LockAllSkills();
        TouchCash();
    };
    panel.Add({"Skills", 1, "Unlock", Button{unlock}});
    panel.Add({"Skills", 2, "Lock", Button{lock}});
    panel.Add(
        {"Skills", 3, "Unlock All", Button{[this] { Get<ICheatService>().UnlockAllSkills(); }}});
    panel.Add({"Skills", 4, "Lock All", Button{lockAll}});
}

void CheatOptions::AddCash(int amount) const {
    Get<ICheatService>().ApplyContent(ResourceContent(Cash(amount)));
    // Follows the change, so the reset takes place with the new cash already stored.
    Get<IInventoryDecorator>().Reset();
}

void CheatOptions::UnlockAllCharacters() const {
    std::vector<std::shared_ptr<IContent>> characters;
    for (const CharacterId& id : Get<ICharacterConfiguration>().GetAllCharacters()) {
        characters.push_back(std::make_shared<CharacterContent>(id, 1));
    }
    // All heroes in one call, and so one save.
    Get<ICheatService>().ApplyContent(characters);
}

int CheatOptions::CampaignLevel() const {
    // The wish is 0 at first, so the level reached shows until a higher one is set. It shows again
    // once play has gone past the wish: 5 wanted and 8 reached gives 8.
    return std::max(_campaignLevel, Get<IGameStateStorage>().Get().CampaignProgress.CurrentLevel);
}

void CheatOptions::SetLevel() const {
    ICurrentLevelService& levels = Get<ICurrentLevelService>();
    // Taken once, before the loop, since completing levels can change what CampaignLevel returns.
    const int goal = CampaignLevel();
    // Completes each level below the goal in turn: from 3 with a goal of 6, it completes 3, 4 and
    // 5. At the goal nothing is completed, yet the reset and the signal below still follow.
    for (int level = levels.LevelNumber(); level < goal; ++level) {
        Get<INewEnemiesResearcher>().LevelComplete(level);
        levels.CompleteLevel();
        levels.Reset();
    }
    Get<IInventoryDecorator>().Reset();
    Time::SetScale(1.0f);
    Get<ICheatSignalObserver>().Fire(SetCampaignLevelCheatSignal{});
}

void CheatOptions::ShowSkillSelector(DebugPanel& panel, bool isVisible) {
    // Emptied and removed first whatever the visibility, so that there is never more than one
    // selector and a closed panel keeps none.
    if (const auto shown = std::exchange(_skillSelector, std::nullopt)) {
        panel.Remove(*shown);
    }
    const std::vector<std::string>* skills =
        SelectableSkills(Get<IGameStateStorage>().Get().CharacterSet.SelectedCharacter);
    if (!isVisible || !skills) {
        return;
    }
    // Keeps the earlier choice if this hero has it too. Otherwise the first skill, the evasion, is
    // chosen.
    if (std::ranges::count(*skills, _lockUnlockSkillId) == 0) {
        _lockUnlockSkillId = skills->front();
    }
    _skillSelector =
        panel.Add({"Skills", 0, "Select Skill",
                   Choice{*skills, [this] { return _lockUnlockSkillId; },
                          [this](const std::string& id) { _lockUnlockSkillId = id; }}});
}

void CheatOptions::TouchCash() const {
    // Up first and then down, so the balance never dips: 0 goes to 1 and back to 0. Each call
    // saves the game.
    Get<ICheatService>().ApplyContent(ResourceContent(Cash(1)));
    Get<ICheatService>().ApplyContent(ResourceContent(Cash(-1)));
}

} // namespace korvath
