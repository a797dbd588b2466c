#include "metagame/configuration/data/offer_configs.h"

#include "engine/reflection/describe.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/plausible_range.h"

namespace korvath {

KORVATH_DESCRIBE(OfferConfig) {
    type.Field("Id", &Self::Id)
        .Field("IsConstant", &Self::IsConstant)
        .Field("ContentPackId", &Self::ContentPackId)
        .Field("Price", &Self::Price);
    type.Validate([](Self& self) { AssertUtils::NotNull(self.Price, "Price"); });
}

KORVATH_DESCRIBE(StarterPackOfferConfig) {
    type.Field("Offer", &Self::Offer)
        .Field("AvailableOnLevel", &Self::AvailableOnLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("AvailableDurationHours", &Self::AvailableDurationHours)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 10 * HoursInAYear));
}

KORVATH_DESCRIBE(ShopProductConfig) {
    type.Field("OfferId", &Self::OfferId)
        .Field("IconId", &Self::IconId)
        .Field("ContentPreviewId", &Self::ContentPreviewId);
}

KORVATH_DESCRIBE(PromoCharacterConfig) {
    type.Field("CharacterId", &Self::CharacterId)
        .Field("OfferId", &Self::OfferId)
        .Field("IsCharacterHidden", &Self::IsCharacterHidden);
}

KORVATH_DESCRIBE(PromoCharacterSetConfig) {
    type.Field("CampaignLevelStart", &Self::CampaignLevelStart)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("CampaignLevelStep", &Self::CampaignLevelStep)
        .Tag(PlausibleRangeTag, PlausibleBetween(1, NoGameReaches))
        .Field("Items", &Self::Items);
}

KORVATH_DESCRIBE(PremiumSubscriptionConfig) {
    type.Field("PurchaseId", &Self::PurchaseId)
        .Field("DailyReward", &Self::DailyReward)
        .Field("CharacterPartsMultiplier", &Self::CharacterPartsMultiplier)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 100));
}

KORVATH_DESCRIBE(OfferSetConfig) {}
KORVATH_DESCRIBE(ShopProductSetConfig) {}
KORVATH_DESCRIBE(InAppPurchaseSetConfig) {}

} // namespace korvath
