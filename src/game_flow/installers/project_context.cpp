/*
 * Starts the game: checks the content, lets the listed installers fill the root container, then
 * starts that container. The start reaches Game through IInitializable, and Game enters
 * BootstrapState, so control passes from here to the state machine. The installers defined here
 * cover the services, the interface and the game flow, while GlobalInstaller binds what a fight
 * and the saved game need. They all write into the same root container, and finish before it
 * starts.
 */
#include "game_flow/installers/project_context.h"

#include "cheats/cheats_installer.h"
#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "features/meta_games/meta_games.h"
#include "features/tutorials/tutorials_installer.h"
#include "game_flow/game.h"
#include "game_flow/game_state_machine.h"
#include "game_flow/installers/services_installer.h"
#include "game_flow/startup/saved_game_loader.h"
#include "game_flow/steps/game_music.h"
#include "game_flow/steps/interstitial_break.h"
#include "game_flow/steps/level_starter.h"
#include "game_flow/storage_notices.h"
#include "levels/enemies/enemy_pacing_check.h"
#include "services/timing/running_time_logger.h"
#include "ui/mediators/view_mediator_installer.h"
#include "ui/ui_installer.h"

namespace korvath {

void ProjectContext::OnCreate() {
    // Every content file is read now, so that a broken one stops the start with its name, and
    // not the game a few levels in, when it is first used.
    if (!ContentLibrary::Current().CheckAllBeforeStart()) {
        // Nothing has been bound or started at this point, so the game does not begin.
        return;
    }
    // Unlike the check above, these findings are only logged and the start goes on.
    for (const std::string& warning : FindIneffectiveEnemyNumbers(ContentLibrary::Current())) {
        Log::Warning(warning);
    }
    Container& root = Container::Root();
    // The list order is the order of installation. An installer that instantiates objects at once,
    // as InterfaceInstaller does, can give them only what was bound before it.
    for (const AssetRef<IInstaller>& installer : installers) {
        installer->InstallBindings(root);
    }
    // Everything of the first scene is in place: it has loaded, and what starts now is the game.
    RunningTimeLogger::AfterSceneLoad();
    root.Start();
}

void ServicesInstaller::InstallBindings(Container& container) {
    InstallServices(container);
    InstallBattleAnalytics(container);
}

void InterfaceInstaller::InstallBindings(Container& container) {
    const auto canvas = userInterface->Instantiate<UIInstaller>({.container = &container});
    canvas->Object().SetSurvivesSceneLoad(true);
    // The canvas is an installer itself, so it has to be instantiated before its own bindings can
    // be made.
    canvas->InstallBindings(container);
    InstallViewMediators(container);
}

void EntryPointInstaller::InstallBindings(Container& container) {
    RunningTimeLogger::WriteEvent("EntryPointInstaller.Begin");
    BindMetaGames(container);
    InstallTutorials(container);
    InstallCheats(container);
    container.Bind<SavedGameLoader>();
    container.Bind<StorageNotices>().As<INeedInitialize>();
    container.Bind<GameMusic>();
    container.Bind<InterstitialBreak>();
    container.Bind<LevelStarter>();
    container.Bind<IGameStatesFactory, GameStatesFactory>();
    container.Bind<GameStateMachine>();
    // Puts Game behind IInitializable, through which the container's start calls Initialize, and
    // IMissionRestarter, through which a restart is requested.
    container.BindInterfaces<Game>();
    RunningTimeLogger::WriteEvent("EntryPointInstaller.End");
}

KORVATH_DESCRIBE(ProjectContext) {
    type.Field("installers", &Self::installers);
}

KORVATH_DESCRIBE(ServicesInstaller) {}

KORVATH_DESCRIBE(InterfaceInstaller) {
    type.Field("userInterface", &Self::userInterface);
}

KORVATH_DESCRIBE(EntryPointInstaller) {}

} // namespace korvath
