/*
 * Checks the shipped content as data, without launching a battle. The library's own checks come
 * first, then the numbers of the enemies, then the roster in all_units. The roster is checked for
 * distinct skins and translated names, and is then compared with the presets that level schemes
 * send and the characters that the character sets list.
 */
#include "engine/content/content_library.h"
#include "engine/reflection/data_writer.h"
#include "levels/enemies/enemy_pacing_check.h"
#include "levels/generation/level.h"
#include "levels/pools/unit_pools.h"
#include "metagame/configuration/data/unit_configs.h"
#include "support/engine/engine_test.h"
#include "support/game/shipped_content.h"
#include "units/factory/unit_preset.h"
#include "utility/localization/localized_frase.h"

#include <set>

namespace korvath {

using ShippedContentTest = EngineTest;

TEST_F(ShippedContentTest, EveryAssetLoadsAndEveryTemplateAndSceneBuilds) {
    // Each error becomes a failure of its own, so one run reports them all.
    for (const std::string& error : ContentLibrary::Current().CheckAll()) {
        ADD_FAILURE() << error;
    }
}

TEST_F(ShippedContentTest, NoEnemyNumberIsWithoutEffect) {
    EXPECT_THAT(FindIneffectiveEnemyNumbers(ContentLibrary::Current()), testing::IsEmpty());
}

TEST_F(ShippedContentTest, EveryHeroAndEnemyHasAFigureOfItsOwnAndANameInEveryLanguage) {
    const auto& roster = ContentLibrary::Current().Load<AllUnitsDatabase>("all_units");
    std::set<std::string> skins;
    for (const AssetRef<UnitPreset>& unit : roster.Units) {
        // The insertion fails when an earlier unit has already brought the same skin, so the
        // failure names the later unit of the pair.
        EXPECT_TRUE(skins.insert(unit->skin.skin.Id()).second) << unit->id << " shares its skin";
        const LocalizedFrase* name = unit->localizedName.Get();
        // Stops the whole test, since the lines below read through this pointer.
        ASSERT_NE(name, nullptr) << unit->id << " has no phrase " << unit->localizedName.key;
        EXPECT_FALSE(name->defaultStr.empty()) << unit->id;
        ASSERT_FALSE(name->lines.empty()) << unit->id;
        for (const StringValue& line : name->lines) {
            EXPECT_FALSE(line.val.empty()) << unit->id;
        }
    }
}

TEST_F(ShippedContentTest, TheRosterHoldsEveryHeroAndEveryEnemyThatALevelSends) {
    ContentLibrary& content = ContentLibrary::Current();
    // Two keys for the same units: waves refer to the id of the preset asset, while character sets
    // use the id stored inside the preset.
    std::set<std::string> presets;
    std::set<std::string> units;
    for (const AssetRef<UnitPreset>& unit : content.Load<AllUnitsDatabase>("all_units").Units) {
        presets.insert(unit.Id());
        units.insert(unit->id);
    }
    for (const std::string& scheme : content.IdsOf<LevelScheme>()) {
        // Walks the raw document from phases to waves to units, so a preset is compared by the
        // name written there.
        for (const Json& phase : ShippedContent::ItemsOf(content.Document(scheme)["Phases"])) {
            for (const Json& wave : ShippedContent::ItemsOf(phase["waves"])) {
                for (const Json& unit : ShippedContent::ItemsOf(wave["Units"])) {
                    // Entries that name no preset as a string are passed over.
                    if (unit["preset"].IsString()) {
                        EXPECT_TRUE(presets.contains(unit["preset"].AsString()))
                            << scheme << " sends " << unit["preset"].AsString();
                    }
                }
            }
        }
    }
    for (const std::string& set : content.IdsOf<CharacterSetConfig>()) {
        for (const CharacterConfig& character : content.Load<CharacterSetConfig>(set).Items) {
            EXPECT_TRUE(units.contains(character.Id.ToString())) << character.Id.ToString();
        }
    }
}

} // namespace korvath
