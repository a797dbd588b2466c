#pragma once

#include "metagame/configuration/data/list_config_asset.h"
#include "metagame/core/content.h"
#include "metagame/core/in_app_purchase.h"
#include "metagame/core/prices.h"

namespace korvath {

/// A content pack at a price.
struct OfferConfig {
    OfferId Id;
    bool IsConstant = false; ///< Always on sale. Any other must be activated first.
    korvath::ContentPackId ContentPackId;
    std::shared_ptr<IPrice> Price;
};

struct StarterPackOfferConfig {
    OfferId Offer;
    int AvailableOnLevel = 1;
    int AvailableDurationHours = 24;
};

struct ShopProductConfig {
    korvath::OfferId OfferId;
    SpriteAssetId IconId;
    SpriteAssetId ContentPreviewId;
};

struct PromoCharacterConfig {
    korvath::CharacterId CharacterId;
    korvath::OfferId OfferId;
    bool IsCharacterHidden = false;
};

/// A character is promoted at level Start, and at every Step levels after it.
struct PromoCharacterSetConfig {
    int CampaignLevelStart = 0;
    int CampaignLevelStep = 0;
    std::vector<PromoCharacterConfig> Items;
};

struct PremiumSubscriptionConfig {
    InAppPurchaseId PurchaseId;
    ContentItem DailyReward;
    float CharacterPartsMultiplier = 0.0f; ///< On the parts that levels pay.
};

struct OfferSetConfig : ListConfigAsset<OfferConfig> {};
struct ShopProductSetConfig : ListConfigAsset<ShopProductConfig> {};
struct InAppPurchaseSetConfig : ListConfigAsset<InAppPurchase> {};

} // namespace korvath
