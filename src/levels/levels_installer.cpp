#include "levels/levels_installer.h"

#include "engine/injection/container.h"
#include "engine/injection/signal_bus.h"
#include "levels/combo_meter_info_provider.h"
#include "levels/contracts/game_loop_signals.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/brain/bots_brain.h"
#include "levels/phases/phase_factory.h"
#include "levels/spawning/spawn_point.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

template <class Config>
const Config& FromStore(Container& container) {
    return container.Resolve<IConfigProviderService>().Require<Config>();
}

void InstallEnemies(Container& container) {
    container.BindGetter<IBrainConfig>(&FromStore<BotGroupsList>);
    container.Bind<IBotGroupsFactory, BotGroupsFactory>();
    container.Bind<IBotsBrainProvider, BotsBrainProvider>();
    container.Bind<IActiveEnemyProvider, ActiveEnemyProvider>();
    container.Bind<ICombatants, Combatants>();
    container.Bind<IComboMeterInfoProvider, ComboMeterInfoProvider>();
    container.Bind<IComboMeterReporter, ComboMeterReporter>();
}

void InstallPlay(Container& container) {
    container.BindInterfaces<SpawnPointsManager>();
    container.BindInterfaces<PhaseFactory>();
}

} // namespace

void InstallLevels(Container& container) {
    container.Signals().Declare<GameLoopSetStateSignal>();
    container.Signals().Declare<MissionStartedSignal>();
    container.Signals().Declare<ShowEnemyAlertSignal>();
    InstallEnemies(container);
    InstallPlay(container);
}

} // namespace korvath
