#pragma once

#include "metagame/configuration/data/campaign_config.h"
#include "metagame/configuration/data/offer_configs.h"
#include "metagame/configuration/data/reward_configs.h"
#include "metagame/configuration/data/settings_configs.h"
#include "metagame/configuration/data/unit_configs.h"

namespace korvath {

/// All the tuning of the metagame: the asset "game_config" (docs/formats/metagame.md). The game
/// reads it only through the facades in the folder above.
///
/// A look-up throws ConfigurationException when no record fits, InvalidOperationError when two do,
/// and ArgumentError for an empty id.
struct GameConfig {
    std::string Version;
    GameSettingsConfig GameSettings;
    GameFeaturesConfig GameFeatures;
    ANRWatchDogConfig ANRWatchDog;
    QualitySettingsConfig QualitySettings;
    AdConfig Ad;
    ContentPackId StartGameContentPackId;
    StarterPackOfferConfig StarterPackOffer;
    CampaignConfig Campaign;
    DailyRewardsConfig DailyRewards;
    DynamicRewardConfig DynamicReward;
    PremiumSubscriptionConfig PremiumSubscription;
    InAppPurchaseSetConfig InAppPurchaseSet;
    CharacterSetConfig CharacterSet;
    ContentPackSetConfig ContentPackSet;
    ChestSetConfig ChestSet;
    WelcomeChestSetConfig WelcomeChestSet;
    GoldenChestSetConfig GoldenChestSet;
    OfferSetConfig OfferSet;
    ShopProductSetConfig ShopProductSet;
    EnemySetConfig EnemySet;
    SkillSetConfig SkillSet;
    RateUsConfig RateUs;
    AttributionEventsConfig AttributionEvents;
    CharacterUnlockSequenceSetConfig CharacterUnlockSequenceSet;
    RouletteConfig Roulette;
    PromoCharacterSetConfig PromoCharacterSet;
    DefaultCharacterSkinSetConfig DefaultCharacterSkinSet;

    /// Neither of these finds a hidden record: what is hidden is neither offered nor given.
    const CharacterConfig& GetCharacterConfig(const CharacterId& characterId) const;
    const SkillConfig& GetSkillConfig(const SkillId& skillId) const;
    /// These find a hidden record too, for the characters and skills a player holds already, which
    /// hiding does not take away.
    const CharacterConfig& GetHeldCharacterConfig(const CharacterId& characterId) const;
    const SkillConfig& GetHeldSkillConfig(const SkillId& skillId) const;
    const DefaultCharacterSkinConfig&
    GetDefaultCharacterSkinConfig(const CharacterId& characterId) const;
    const EnemyConfig& GetEnemyConfig(const UnitId& enemyId) const;
    const ContentPackConfig& GetContentPackConfig(const ContentPackId& contentPackId) const;
    const ChestConfig& GetChestConfig(const ChestId& chestId) const;
    const WelcomeChestConfig& GetWelcomeChestConfig(int campaignLevel) const;
    const GoldenChestConfig& GetGoldenChestConfig(int campaignLevel) const;
    const OfferConfig& GetOfferConfig(const OfferId& offerId) const;
    const ShopProductConfig& GetShopProductConfig(const OfferId& offerId) const;
    const InAppPurchase& GetInAppPurchaseConfig(const InAppPurchaseId& inAppPurchaseId) const;
    const PromoCharacterConfig& GetPromoCharacterConfig(const CharacterId& characterId) const;
};

} // namespace korvath
