/*
 * Registers the metagame in one container, from signals and storage through configuration, models
 * and services to the roster, upgrades and mini games. InstallMetagame is the way in; the helpers
 * above it each bind one layer and share nothing but the container passed to them. GlobalInstaller
 * calls it after binding the configuration store and before the levels, so what the metagame needs
 * from outside may come from different installers of the same scope.
 */
#include "game_flow/installers/metagame_installer.h"

#include "engine/injection/container.h"
#include "features/meta_games/meta_games.h"
#include "features/roster/characters_provider.h"
#include "game_flow/game_signal_bus.h"
#include "metagame/configuration/facades/facades.h"
#include "metagame/contracts/metagame_signals.h"
#include "metagame/core/random_service.h"
#include "metagame/models/content_model.h"
#include "metagame/models/entity_factories.h"
#include "metagame/models/resource_model.h"
#include "metagame/models/skill_tree_model.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/chest_service.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/game_service.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/promo_characters_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/services/stats_providers.h"
#include "metagame/storage/device_settings_provider.h"
#include "metagame/storage/game_state_storage.h"
#include "services/characters/character_upgrade_service.h"
#include "services/remote/game_config_modifier.h"

namespace korvath {
namespace {

// GameSignalBus has a Fire overload for each signal declared here. A new metagame signal that is
// to be fired through it needs both the declaration and the overload.
void BindSignals(Container& container) {
    container.Signals().Declare<SkillObtainedSignal>();
    container.Signals().Declare<CharacterUpgradedSignal>();
    container.Signals().Declare<SetCampaignLevelCheatSignal>();
    container.Signals().Declare<CompleteCampaignLevelCheatSignal>();
    // Registers the bus under its small interfaces, so a class can ask for just the observer it
    // needs.
    container.BindInterfaces<GameSignalBus>();
}

void BindStorage(Container& container) {
    // Transient: each request gets an object of its own, so users of the random service do not
    // share one instance.
    container.Bind<IRandomService, DefaultRandomService>().Transient();
    container.Bind<IDateTimeProvider, SystemTimeProvider>();
    // As adds a second interface to the same binding: device settings and device id come from one
    // provider.
    container.Bind<IDeviceSettingsProvider, DeviceSettingsProvider>().As<IDeviceIdProvider>();
    container.BindInstance<IDataSerializer>(std::make_shared<JsonSerializer>());
    container.Bind<IGameStateStorage, GameStateStorage>();
}

void BindConfiguration(Container& container) {
    container.Bind<IGameConfigModifier, GameConfigModifier>().Transient();
    // One provider serves both the configuration and its version, so the two answers come from the
    // same object.
    container.Bind<IGameConfigProvider, GameConfigProvider>().As<IGameConfigVersionProvider>();
    BindSettingsFacades(container);
    BindUnitFacades(container);
    BindRewardFacades(container);
    BindOfferFacades(container);
}

void BindModels(Container& container) {
    BindResourceModels(container);
    BindContentModels(container);
    BindSkillTreeModel(container);
    BindEntityFactories(container);
}

void BindServices(Container& container) {
    BindStatsProviders(container);
    BindGameServices(container);
    BindCharacterServices(container);
    BindSkillService(container);
    BindInventoryServices(container);
    BindChestServices(container);
    BindOfferServices(container);
    BindDailyRewardServices(container);
    BindCampaignServices(container);
    BindPromoCharactersService(container);
}

} // namespace

void InstallMetagame(Container& container) {
    BindSignals(container);
    BindStorage(container);
    BindConfiguration(container);
    BindModels(container);
    BindServices(container);
    BindCharactersProviders(container);
    container.Bind<ICharacterUpgradeService, CharacterUpgradeService>();
    BindMetaGames(container);
}

} // namespace korvath
