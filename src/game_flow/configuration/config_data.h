/*
 * Gathers references to the separate settings assets in one struct, so that one object leads to
 * them all. GlobalInstaller turns the fields into store entries, and consumers later name only the
 * class they want. It also dereferences two of the fields itself, to bind those assets under their
 * interfaces. A new setting needs a field here, an entry in the description in config_data.cpp,
 * and a class that no other field uses.
 */
#pragma once

#include "combat/counter_reactions/counter_reactions.h"
#include "combat/damage/damage_handler.h"
#include "combat/damage/damage_sender.h"
#include "combat/messages/combat_messages.h"
#include "engine/content/asset_ref.h"
#include "features/tutorials/tutorial_configuration.h"
#include "game_flow/configuration/flow_settings.h"
#include "levels/enemies/brain/brain_config.h"
#include "levels/enemies/tactics/movement_tactic_settings.h"
#include "levels/generation/levels_database.h"
#include "metagame/configuration/data/game_config.h"
#include "movement/movement_settings.h"
#include "movement/web_points/web_interaction_config.h"
#include "presentation/audio/sound_controller.h"
#include "presentation/cameras/third_person_camera_config.h"
#include "presentation/effects/impact_effects_settings.h"
#include "presentation/input/input_settings.h"
#include "services/platform/service_data.h"
#include "skills/search/volume_scanners.h"
#include "skills/skill_catalogue.h"
#include "ui/assets/asset_database.h"
#include "ui/contracts/game_flow_contracts.h"
#include "ui/mediators/battle/indicators_popup_view_mediator.h"
#include "ui/views/battle/health_bar.h"
#include "ui/views/style/view_settings.h"
#include "units/factory/character_skin_set.h"
#include "units/factory/unit_preset.h"
#include "units/factory/unit_settings.h"
#include "units/health/unit_damage_renderer.h"
#include "units/stats/unit_stats.h"
#include "utility/localization/language_preset.h"

namespace korvath {

/// The root of all hand-made configuration. Each field becomes an entry of the configuration store,
/// where it is found by its class, so no class may occur twice.
struct ConfigData : RemoteConfigContainerAttribute {
    AssetRef<GameLoadSettings> loadSettings;
    AssetRef<DemoLevelSettings> demoSettings;
    AssetRef<UnitPrefabsSettings> unitTemplates;
    AssetRef<PlayerInputSettings> InputSettings;
    // The one field that carries the remote configuration tag in the description.
    AssetRef<ServiceData> serviceData;
    AssetRef<BuildSpritesConfig> buildSprites;
    AssetRef<ResourcesViewSettings> resourcesViewSettings;
    AssetRef<LanguagePresetDatabase> languages;
    // The korvath:: prefix is needed because the field has the name of its own type: inside the
    // struct the bare name would mean the field, and using it in both senses is an error. The same
    // holds for the other prefixed fields below.
    AssetRef<korvath::HealthBarSettings> HealthBarSettings;
    AssetRef<korvath::IndicatorsConfig> IndicatorsConfig;
    AssetRef<SceneIconsDictionary> SceneIcons;
    AssetRef<LevelsGeneratorConfig> LevelsGenerator;
    AssetRef<ThirdPersonCameraConfig> CameraConfig;
    AssetRef<UnitDamageHandlersConfig> DamageHandlersConfig;
    AssetRef<UnitDamageSendersConfig> DamageSendersConfig;
    AssetRef<UnitSettings> Config;
    AssetRef<TargetsSearchConfig> SearchTargetConfig;
    AssetRef<LayersConfig> UnitlayersConfig;
    AssetRef<korvath::CounterReactionsConfig> CounterReactionsConfig;
    AssetRef<UnitsSkillsDictionary> SkillDecoders;
    // AttackPowerConfiguration requires this class each time it is asked for the cost, unless the
    // cheat makes the cost zero.
    AssetRef<AttackPowerSettings> playerPower;
    AssetRef<korvath::FocusMultiplicationConfig> FocusMultiplicationConfig;
    AssetRef<BotGroupsList> BotsBrainConfig;
    AssetRef<MovementTacticConfigsPreset> BotsMoveTacticsConfig;
    AssetRef<UnitDamageRendererSetConfig> UnitDamageRendererSet;
    AssetRef<korvath::WebInteractionConfig> WebInteractionConfig;
    AssetRef<MainThemesSettings> MusicSettings;
    AssetRef<korvath::SoundsDatabase> SoundsDatabase;
    AssetRef<korvath::TutorialConfiguration> TutorialConfiguration;
    // The metagame depends on this entry: its installer expects the configuration store to hold
    // the GameConfig.
    AssetRef<korvath::GameConfig> GameConfig;
    // Must refer to an asset, because GlobalInstaller dereferences it while binding, before the
    // game starts. So must CharacterSkinSetConfig.
    AssetRef<korvath::AssetDatabase> AssetDatabase;
    AssetRef<korvath::CharacterSkinSetConfig> CharacterSkinSetConfig;
    AssetRef<CombatMessagesViewSettings> combatMessagesView;
    AssetRef<ImpactEffectsSettings> impactEffectsSettings;
};

} // namespace korvath
