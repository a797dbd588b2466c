/*
 * Registers the level services with the container in four groups: enemies, unit pools, level
 * generation and play. Configuration comes from the configuration store through getters, and the
 * unit databases are in turn read out of the generator's configuration. The getters and factories
 * resolve what they need when they run, not while the bindings are being made. The signals are
 * declared ahead of the bindings.
 */
#include "levels/levels_installer.h"

#include "engine/injection/container.h"
#include "engine/injection/signal_bus.h"
#include "levels/combo_meter_info_provider.h"
#include "levels/contracts/game_loop_signals.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/brain/bots_brain.h"
#include "levels/game_factory.h"
#include "levels/generation/campaign_check.h"
#include "levels/generation/current_level.h"
#include "levels/phases/phase_factory.h"
#include "levels/pools/new_enemies_researcher.h"
#include "levels/spawning/spawn_point.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

// Passed as a getter, this hands out the store's own object by reference, so the binding itself
// keeps no configuration.
template <class Config>
const Config& FromStore(Container& container) {
    return container.Resolve<IConfigProviderService>().Require<Config>();
}

void InstallEnemies(Container& container) {
    // Code that asks for IBrainConfig gets the store's BotGroupsList, which therefore has to
    // implement that interface.
    container.BindGetter<IBrainConfig>(&FromStore<BotGroupsList>);
    container.Bind<IBotGroupsFactory, BotGroupsFactory>();
    container.Bind<IBotsBrainProvider, BotsBrainProvider>();
    container.Bind<IActiveEnemyProvider, ActiveEnemyProvider>();
    container.Bind<ICombatants, Combatants>();
    container.Bind<IComboMeterInfoProvider, ComboMeterInfoProvider>();
    container.Bind<IComboMeterReporter, ComboMeterReporter>();
}

void InstallUnitPools(Container& container) {
    container.BindGetter<LevelsGeneratorConfig>(&FromStore<LevelsGeneratorConfig>);
    // Both databases are members of the one generator configuration. They must be set there,
    // because the getters dereference them to return a reference.
    container.BindGetter<IUnitsDatabase>([](Container& scope) -> const IUnitsDatabase& {
        return *scope.Resolve<LevelsGeneratorConfig>().Units;
    });
    container.BindGetter<NewEnemiesConditionsDatabase>(
        [](Container& scope) -> const NewEnemiesConditionsDatabase& {
            return *scope.Resolve<LevelsGeneratorConfig>().NewEnemiesConditions;
        });
    // The pool is created with the units of BaseAvailableUnits, so that asset has to be set before
    // the pool is first asked for.
    container.BindFactory<IAvailableUnits>([](Container& scope) {
        return scope.Create<AvailableUnitsPool>(
            scope.Resolve<LevelsGeneratorConfig>().BaseAvailableUnits->AllUnits());
    });
    container.BindFactory<IStoredUnits>(
        [](Container& scope) { return scope.Create<StoredUnits>("storedUnitsForCurrentLevel"); });
    container.BindInterfaces<NewEnemiesResearcher>();
}

void InstallGeneration(Container& container) {
    container.Bind<ILevelSchemeProvider, LevelSchemeProvider>();
    container.Bind<ILevelsStructureProvider, LevelsStructureProvider>();
    container.Bind<ILocationRangeProvider, SceneProgressRangeProvider>();
    // The campaigns are checked against the bots' configuration before the generator exists, so a
    // check that throws leaves no generator behind.
    container.BindFactory<ILevelsGenerator>([](Container& scope) {
        CheckCampaigns(scope.Resolve<LevelsGeneratorConfig>(), scope.Resolve<IBrainConfig>());
        return scope.Create<LevelsGenerator>();
    });
    container.BindInterfaces<CurrentLevelProvider>();
    container.Bind<ICurrentLevelService, CurrentLevelService>();
}

void InstallPlay(Container& container) {
    container.BindInterfaces<SpawnPointsManager>();
    container.BindInterfaces<PhaseFactory>();
    container.Bind<IGameFactory, GameFactory>();
}

} // namespace

void InstallLevels(Container& container) {
    container.Signals().Declare<GameLoopSetStateSignal>();
    container.Signals().Declare<MissionStartedSignal>();
    container.Signals().Declare<ShowEnemyAlertSignal>();
    InstallEnemies(container);
    InstallUnitPools(container);
    InstallGeneration(container);
    InstallPlay(container);
}

} // namespace korvath
