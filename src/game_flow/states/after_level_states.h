#pragma once

#include "game_flow/abstract_game_state.h"
#include "ui/navigation/window_providers.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class ICampaignConfiguration;
class ICampaignProgressProvider;
class ICharacterService;
class IMetaGames;
class InterstitialBreak;
class IOfferService;
class IRateUsService;
class ISkillService;
class IStarterPackOfferService;
class IUINavigator;
class LevelStarter;

/// The windows that follow a victory, one after another. Each is waited for until it hides, which
/// one that has nothing to show does at once.
class MetaAfterLevelState final : public LevelState {
public:
    MetaAfterLevelState(GameStateMachine& machine, ICampaignProgressProvider& campaign,
                        IMetaGames& metaGames, InterstitialBreak& interstitial,
                        IRateUsService& rateUs, IStarterPackOfferService& starterPack,
                        ICampaignConfiguration& campaignConfiguration,
                        ICharacterService& characters, ISkillService& skills, IOfferService& offers,
                        IWindowProvider& windows, IUINavigator& navigator)
        : LevelState(machine), _campaign(campaign), _metaGames(metaGames),
          _interstitial(interstitial), _rateUs(rateUs), _starterPack(starterPack),
          _campaignConfiguration(campaignConfiguration), _characters(characters), _skills(skills),
          _offers(offers), _windows(windows), _navigator(navigator) {}

    void Exit() override;

private:
    using Step = void (MetaAfterLevelState::*)();

    void Run() override;
    void ShowHeroUnlockView();
    void ShowMetaGame();
    void TryShowOffer();
    void PressNextLevel();
    void LoadNextLevel();

    bool HasOneTimeOffer() const;
    int LevelsCompleted() const;
    /// Windows are named by the class of their view model. One that the game lacks is passed over.
    void ShowPopup(std::string_view name, Step next);
    void WhenHidden(IWindowViewModelBase& window, Step next);

    ICampaignProgressProvider& _campaign;
    IMetaGames& _metaGames;
    InterstitialBreak& _interstitial;
    IRateUsService& _rateUs;
    IStarterPackOfferService& _starterPack;
    ICampaignConfiguration& _campaignConfiguration;
    ICharacterService& _characters;
    ISkillService& _skills;
    IOfferService& _offers;
    IWindowProvider& _windows;
    IUINavigator& _navigator;
};

/// Starts the next level in the same scene, with the same hero made whole.
class ContinueMissionState final : public LevelState {
public:
    ContinueMissionState(GameStateMachine& machine, IRateUsService& rateUs, LevelStarter& starter)
        : LevelState(machine), _rateUs(rateUs), _starter(starter) {}

private:
    void Run() override;
    Routine StartNext();

    IRateUsService& _rateUs;
    LevelStarter& _starter;
    CoroutineContainer _startNextRoutine;
};

} // namespace korvath
