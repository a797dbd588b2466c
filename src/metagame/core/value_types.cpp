/*
 * Registers names for the enumerations and fields of the plain records, which have no source files
 * of their own. A Tag belongs to the Field just before it, so a new field must not be put between
 * the two.
 */
#include "engine/reflection/describe.h"
#include "metagame/core/in_app_purchase.h"
#include "metagame/core/meta_game_type.h"
#include "metagame/core/performance_settings_data.h"
#include "metagame/core/plausible_range.h"
#include "metagame/core/skill_combo_item_data.h"
#include "metagame/core/stat.h"

namespace korvath {

// How the plain records and enumerations of this folder appear in data.

KORVATH_ENUM(Framerate, Low, Medium, High);
KORVATH_ENUM(QualityLevel, Low, Medium, High);
KORVATH_ENUM(ApplicationStoreName, Apple, Google);
KORVATH_ENUM(MetaGameType, None, Cases, Chests, Skills, Cash, TrySkill);
KORVATH_ENUM(InAppPurchaseType, Consumable, NonConsumable, Subscription);
// Fields of an enumeration carry no range tag, as PlausibleRange::Of falls back to the span of the
// enumerators: 0 to 1 for Tap and Hold.
KORVATH_ENUM(SkillComboItemData::ComboType, Tap, Hold);

KORVATH_DESCRIBE(Stat) {
    type.Field("Name", &Self::Name)
        .Field("Value", &Self::Value)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1e6));
}

KORVATH_DESCRIBE(SkillComboItemData) {
    type.Field("Type", &Self::Type)
        .Field("IconId", &Self::IconId)
        .Field("Count", &Self::Count)
        .Tag(PlausibleRangeTag, PlausibleBetween(1, 100))
        .Field("UseCounter", &Self::UseCounter);
}

// Discount is a fraction, so a quarter off is 0.25; a value of 25 would lie outside its range.
KORVATH_DESCRIBE(InAppPurchase) {
    type.Field("iOsId", &Self::iOsId)
        .Field("androidId", &Self::androidId)
        .Field("Id", &Self::Id)
        .Field("Type", &Self::Type)
        .Field("PriceUSD", &Self::PriceUSD)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1000))
        .Field("Discount", &Self::Discount)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1));
}

} // namespace korvath
