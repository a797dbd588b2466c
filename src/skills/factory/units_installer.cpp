/*
 * Declares the health and damage signals and binds the contracts behind units, their reactions,
 * their targeting and their configuration.
 */
#include "skills/factory/units_installer.h"

#include "combat/contracts/combat_signals.h"
#include "combat/messages/combat_messages.h"
#include "combat/reactions/unit_reaction_manager.h"
#include "engine/injection/signal_bus.h"
#include "skills/factory/unit_factory.h"
#include "skills/search/target_selection.h"
#include "skills/traversal/web_swinging_model.h"
#include "units/health/unit_damage_renderer.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

// Config has to implement Contract, because the getter hands out the one as a reference to the
// other. The store is looked up inside the lambda, in the scope passed to it, so it need not be
// bound yet when the installer runs.
template <class Contract, class Config>
void BindConfig(Container& container) {
    container.BindGetter<Contract>([](Container& scope) -> const Contract& {
        return scope.Resolve<IConfigProviderService>().Require<Config>();
    });
}

} // namespace

void InstallUnits(Container& container) {
    container.Signals().Declare<SubtractUnitHealthSignal>();
    container.Signals().Declare<ShowHitsDamageSignal>();
    BindConfig<ICounterReactionsConfigurations, CounterReactionsConfig>(container);
    BindConfig<IUnitDamageRendererConfiguration, UnitDamageRendererSetConfig>(container);
    container.Bind<ICombatMessagesReceiver, CombatMessagesReceiver>();
    container.Bind<IUnitReactionsFactory, UnitReactionsFactory>();
    container.Bind<ITargetSelector, TargetSelector>();
    container.Bind<SwingDebugSettings>();
    container.Bind<IUnitFactory, UnitFactory>();
}

} // namespace korvath
