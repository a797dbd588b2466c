#include "engine/content/content_library.h"
#include "levels/pools/unit_pools.h"
#include "support/engine/engine_test.h"
#include "units/factory/unit_preset.h"
#include "utility/localization/localized_frase.h"

#include <set>

namespace korvath {

using ShippedContentTest = EngineTest;

TEST_F(ShippedContentTest, EveryAssetLoadsAndEveryTemplateAndSceneBuilds) {
    for (const std::string& error : ContentLibrary::Current().CheckAll()) {
        ADD_FAILURE() << error;
    }
}

TEST_F(ShippedContentTest, EveryHeroAndEnemyHasAFigureOfItsOwnAndANameInEveryLanguage) {
    const auto& roster = ContentLibrary::Current().Load<AllUnitsDatabase>("all_units");
    std::set<std::string> skins;
    for (const AssetRef<UnitPreset>& unit : roster.Units) {
        EXPECT_TRUE(skins.insert(unit->skin.skin.Id()).second) << unit->id << " shares its skin";
        const LocalizedFrase* name = unit->localizedName.Get();
        ASSERT_NE(name, nullptr) << unit->id << " has no phrase " << unit->localizedName.key;
        EXPECT_FALSE(name->defaultStr.empty()) << unit->id;
        ASSERT_FALSE(name->lines.empty()) << unit->id;
        for (const StringValue& line : name->lines) {
            EXPECT_FALSE(line.val.empty()) << unit->id;
        }
    }
    EXPECT_EQ(roster.Units.size(), 6u + 10u + 6u);
}

} // namespace korvath
