/*
 * Tests three lookups that must pick the right thing or fail clearly: sprites by id across a
 * database and its packs, build details read from files in a folder, and the handle that
 * ChoosePerch picks around a point. The first two use the engine fixture, partly for its temporary
 * folder; the last needs just a provider filled with handles made here.
 */
#include "game_flow/configuration/app_build_info_provider.h"
#include "game_flow/states/restart_level_state.h"
#include "metagame/configuration/configuration_exception.h"
#include "metagame/core/assert_utils.h"
#include "movement/web_points/web_handles.h"
#include "support/engine/engine_test.h"
#include "ui/assets/asset_database.h"

#include <deque>
#include <fstream>

namespace korvath {
namespace {

using ConfigurationHoldersTest = EngineTest;

TEST_F(ConfigurationHoldersTest, TheAssetDatabaseLooksInItsPacksAndRefusesAnIdListedTwice) {
    const SpriteAssetId own("own"), packed("packed"), twice("twice"), missing("missing");
    AssetDatabase database;
    // The id twice stands in the database's own set and in the pack, so the lookup must search
    // both before it can refuse it.
    database.SpriteAssetSet = {{own, Sprite("a")}, {twice, Sprite("b")}};
    database.AssetPackSet = {std::make_shared<AssetPack>(
        AssetPack{.SpriteAssetSet = {{packed, Sprite("c")}, {twice, Sprite("d")}}})};

    EXPECT_EQ(database.GetSpriteAsset(packed).Sprite.Id(), "c");
    // The order of the ids asked for decides: missing is passed over, and packed wins although own
    // is in the database itself.
    EXPECT_EQ(database.GetFirstSpriteAsset({missing, packed, own}).Id, packed);
    EXPECT_THROW(database.GetSpriteAsset(twice), InvalidOperationError);
    EXPECT_THROW(database.GetSpriteAsset(missing), ConfigurationException);
    EXPECT_THROW(database.GetFirstSpriteAsset({missing}), ConfigurationException);
    EXPECT_THROW(database.GetFirstSpriteAsset({}), ArgumentError);
}

TEST_F(ConfigurationHoldersTest, BuildInformationNeedsBothOfItsFiles) {
    // With the number file alone the answer is the text "null", not 41.
    std::ofstream(TemporaryFolder() / "build-number.txt") << "41\n";
    EXPECT_EQ(AppBuildInfoProvider(TemporaryFolder()).GetBuildNumber(), "null");
    std::ofstream(TemporaryFolder() / "commit-hash.txt") << "abc123\n";
    EXPECT_EQ(AppBuildInfoProvider(TemporaryFolder()).GetBuildNumber(), "41");
    EXPECT_EQ(AppBuildInfoProvider(TemporaryFolder()).GetCommitHash(), "abc123");
}

struct Perch final : IWebHandle {
    Perch(Vec3 where, bool fixed = true) : position(where), isFixed(fixed) {}
    Vec3 Position() const override { return position; }
    bool IsFixed() const override { return isFixed; }

    Vec3 position;
    bool isFixed;
};

Vec3 PerchAmong(std::vector<Perch> perches) {
    WebHandlesProvider handles;
    // The loop takes references, so the provider is given elements that outlast the loop, not
    // copies that end with each turn.
    for (Perch& perch : perches) {
        handles.Add(perch);
    }
    return RestartLevelState::ChoosePerch(handles, Vec3(0.0f));
}

TEST(RestartPerchTest, IsTheHighestNearTheFightOrElseTheNearest) {
    const Vec3 low(10, 0, 0), high(0, 20, 15), tooFar(0, 31, 0), east(40, 0, 0), west(-40, 0, 0);
    // high is 25 from the centre (20 up, 15 along) and beats low by height; tooFar is higher
    // still, but at 31 it is passed over.
    EXPECT_EQ(PerchAmong({low, high, tooFar}), high);
    EXPECT_EQ(PerchAmong({tooFar, low, {high, false}}), low);
    // Both are 40 away, so neither counts as near, and the first one added wins the tie.
    EXPECT_EQ(PerchAmong({east, west}), east);
    EXPECT_EQ(PerchAmong({}), Vec3(0.0f));
}

} // namespace
} // namespace korvath
