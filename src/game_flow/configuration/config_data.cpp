/*
 * Makes the fields of ConfigData visible to reflection. GlobalInstaller passes a reflected value
 * of the loaded object to SaveLoadConfigService, which derives the store's entries from it, so a
 * setting gets from field to entry by way of this list. Code then asks the store for a class, as
 * AttackPowerConfiguration does with AttackPowerSettings, and the names given here play no part in
 * that request.
 */
#include "game_flow/configuration/config_data.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(ConfigData) {
    // A new field of the struct has to be added here as well. Tag qualifies the entry registered
    // just before it, so RemoteConfigAttribute belongs to serviceData alone; a new field put
    // between the two would take the tag over.
    type.Field("loadSettings", &Self::loadSettings)
        .Field("demoSettings", &Self::demoSettings)
        .Field("unitTemplates", &Self::unitTemplates)
        .Field("InputSettings", &Self::InputSettings)
        .Field("serviceData", &Self::serviceData)
        .Tag(RemoteConfigAttribute)
        .Field("buildSprites", &Self::buildSprites)
        .Field("resourcesViewSettings", &Self::resourcesViewSettings)
        .Field("languages", &Self::languages)
        .Field("HealthBarSettings", &Self::HealthBarSettings)
        .Field("IndicatorsConfig", &Self::IndicatorsConfig)
        .Field("SceneIcons", &Self::SceneIcons)
        .Field("LevelsGenerator", &Self::LevelsGenerator)
        .Field("CameraConfig", &Self::CameraConfig)
        .Field("DamageHandlersConfig", &Self::DamageHandlersConfig)
        .Field("DamageSendersConfig", &Self::DamageSendersConfig)
        .Field("Config", &Self::Config)
        .Field("SearchTargetConfig", &Self::SearchTargetConfig)
        .Field("UnitlayersConfig", &Self::UnitlayersConfig)
        .Field("CounterReactionsConfig", &Self::CounterReactionsConfig)
        .Field("SkillDecoders", &Self::SkillDecoders)
        .Field("playerPower", &Self::playerPower)
        .Field("FocusMultiplicationConfig", &Self::FocusMultiplicationConfig)
        .Field("BotsBrainConfig", &Self::BotsBrainConfig)
        .Field("BotsMoveTacticsConfig", &Self::BotsMoveTacticsConfig)
        .Field("UnitDamageRendererSet", &Self::UnitDamageRendererSet)
        .Field("WebInteractionConfig", &Self::WebInteractionConfig)
        .Field("MusicSettings", &Self::MusicSettings)
        .Field("SoundsDatabase", &Self::SoundsDatabase)
        .Field("TutorialConfiguration", &Self::TutorialConfiguration)
        .Field("GameConfig", &Self::GameConfig)
        .Field("AssetDatabase", &Self::AssetDatabase)
        .Field("CharacterSkinSetConfig", &Self::CharacterSkinSetConfig)
        .Field("combatMessagesView", &Self::combatMessagesView)
        .Field("impactEffectsSettings", &Self::impactEffectsSettings);
}

} // namespace korvath
