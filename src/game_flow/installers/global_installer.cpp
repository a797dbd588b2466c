/*
 * Fills the game-wide container from three assets: the root configuration and two object
 * templates. The steps go from the configuration store through localization, views and the
 * metagame to units and levels, all before the container is started. The language controller and
 * the unit stand, unlike the plain Bind calls, are instantiated on the spot with the container, so
 * whatever they take from it at that moment must be bound earlier.
 */
#include "game_flow/installers/global_installer.h"

#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"
#include "game_flow/configuration/app_build_info_provider.h"
#include "game_flow/configuration/config_data.h"
#include "game_flow/installers/metagame_installer.h"
#include "game_flow/unit_progress.h"
#include "levels/levels_installer.h"
#include "movement/movement_installer.h"
#include "presentation/presentation_installer.h"
#include "services/development/development_settings.h"
#include "services/timing/running_time_logger.h"
#include "services/view_tracking/view_navigation_tracking.h"
#include "skills/factory/units_installer.h"
#include "ui/badges/available_character_upgrades_calculator.h"
#include "ui/badges/visual_notifications_service.h"
#include "ui/views/skills/unit_stand.h"
#include "ui/views/style/view_anchors.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/configuration/save_load_config_service.h"
#include "utility/localization/language_controller.h"
#include "utility/scenes/scene_loader.h"

namespace korvath {
namespace {

void BindViewServices(Container& container) {
    container.Bind<IViewAnchorProviderService, ViewAnchorProviderService>();
    container.Bind<IViewNavigationTrackingService, ViewNavigationTrackingService>();
    container.Bind<IViewInfoProvider, ViewInfoProvider>();
    container.Bind<IVisualNotificationsService, VisualNotificationsService>();
    // Built here and not on demand, so the two build files are read during installation.
    container.BindInstance<IAppBuildInfoProvider>(std::make_shared<AppBuildInfoProvider>());
}

void BindUnitsServices(Container& container) {
    container.Bind<IDevelopmentSettings, DevelopmentSettings>();
    container.Bind<IAttackPowerConfiguration, AttackPowerConfiguration>();
    container.Bind<IUnitProgress, UnitProgress>();
    InstallUnits(container);
    InstallMovement(container);
}

} // namespace

void GlobalInstaller::InstallBindings(Container& container) {
    RunningTimeLogger::WriteEvent("GlobalInstaller.Begin");
    BindConfigs(container);
    BindLocalization(container);
    container.Bind<SceneLoader>();
    BindViewServices(container);
    // The metagame needs a configuration store with the GameConfig in the same scope; BindConfigs
    // has supplied it above.
    InstallMetagame(container);
    InstallPresentation(container);
    BindUnitsServices(container);
    InstallLevels(container);
    container.BindInterfaces<AvailableCharacterUpgradesCalculator>();
    // Comes after the other layers because the stand is created at once with this container, and
    // can then find what they have bound.
    CreateAndBindUnitStand(container);
    RunningTimeLogger::WriteEvent("GlobalInstaller.End");
}

void GlobalInstaller::BindConfigs(Container& container) const {
    // The entries come from the reflected ConfigData, so its description decides what the store
    // can offer.
    container.BindInstance<ISaveLoadConfigService>(std::make_unique<SaveLoadConfigService>(
        SaveLoadConfigService::EntriesOf(Value(configData.Shared()))));
    container.Bind<IConfigProviderService, ConfigProviderService>();
    // configData and the references used here must point to assets already, as they are
    // dereferenced at once.
    container.BindInstance<IAssetDatabase>(*configData->AssetDatabase);
    container.BindInstance<ICharacterSkinSetConfig>(*configData->CharacterSkinSetConfig);
    // One asset answers to both interfaces, so the set and the catalogue come from the same data.
    container.BindInstance<ICharacterSkinCatalog>(*configData->CharacterSkinSetConfig);
}

void GlobalInstaller::BindLocalization(Container& container) const {
    const auto languages =
        languageController->Instantiate<LanguageController>({.container = &container});
    // The container keeps handing out this one object, so it has to outlive the scene it was
    // created in.
    languages->Object().SetSurvivesSceneLoad(true);
    container.BindInstance<LanguageController>(languages);
}

void GlobalInstaller::CreateAndBindUnitStand(Container& container) const {
    const auto stand = unitStand->Instantiate<UnitStand>({.container = &container});
    stand->Object().SetSurvivesSceneLoad(true);
    container.BindInstance<IUnitStand>(stand);
    // Bound a second time as INeedInitialize, so that whoever collects those gets the same stand
    // and not a new one.
    container.BindInstance<INeedInitialize>(stand);
}

KORVATH_DESCRIBE(GlobalInstaller) {
    type.Field("configData", &Self::configData)
        .Field("languageController", &Self::languageController)
        .Field("unitStand", &Self::unitStand);
}

} // namespace korvath
