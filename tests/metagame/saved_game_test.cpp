/*
 * Checks how saved games are read, written back and refused, how JSON transforms are applied, and
 * how secrets are masked in text. The fixture launches the game and then puts raw text where the
 * save is kept; the text is parsed when the state is first asked for, so a bad save shows up there
 * and not at launch. The transform and masking tests work on plain values, apart from the last,
 * which first has secrets remembered.
 */
#include "engine/reflection/json.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/serialization/json_transform.h"
#include "metagame/serialization/secret_masking.h"
#include "metagame/services/chest_service.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/game_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/promo_characters_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/services/stats_providers.h"
#include "metagame/storage/device_settings_provider.h"
#include "support/game/metagame_test.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

using testing::HasSubstr;

class SavedGameTest : public MetagameTest {
protected:
    // The launch comes first because the storage key needs the device id from a running game. The
    // state must not be asked for until the text is in place.
    void LaunchWithSave(const std::string& text) {
        Launch();
        EncryptedPreferences::SetString("GameState_" + The<IDeviceIdProvider>().Get(), text);
    }
};

TEST_F(SavedGameTest, TheCheckedInSaveIsWrittenBackByteForByte) {
    std::string pinned = ReadTestFile("metagame/saved_game.json");
    // Drops the file's last character, its closing line break, which the written save does not
    // have. The file must end in exactly one.
    pinned.pop_back();
    LaunchWithSave(pinned);
    EXPECT_EQ(LiveText(), pinned);
    EXPECT_TRUE(The<ISkillService>().IsObtained(CharacterId("Ann"), SkillId("Jab")));
}

TEST_F(SavedGameTest, ThereIsNoGameUntilItsStartingContentHasBeenGiven) {
    Launch();
    EXPECT_EQ(ErrorOf([] { State(); }), "The game state does not exists. You must save it first");
    EXPECT_EQ(The<IInAppPurchaseStatsProvider>().GetCount(), 0);
    // Creation that fails part way must not count as a created game, so the check after it expects
    // none.
    Config().StartGameContentPackId = ContentPackId("Thin");
    EXPECT_ANY_THROW(NewGame());
    EXPECT_FALSE(The<IGameService>().IsGameCreated());
}

TEST_F(SavedGameTest, OlderDocumentsAreReadLeniently) {
    LaunchWithSave(
        R"({"campaignprogress":{"Unknown":[1]},"Inventory":null,"QualityLevel":"High","CampaignStats":{"LevelInSession":4},
        "OfferSet":{"Offers":[{"Id":"Starter","IsForciblyShown":false}]},"CharacterSet":{"Characters":[{"Id":"Ann","Level":4294967298}]}})");
    EXPECT_EQ(State().CampaignProgress.CurrentLevel, 0);
    EXPECT_EQ(State().QualityLevel, QualityLevel::High);
    // The save says 4, yet 0 is read: this member is not restored from the document.
    EXPECT_EQ(State().CampaignStats.LevelInSession, 0);
    // 4294967298 is 2^32 + 2, and only the low 32 bits are kept, which leaves 2. An oversized
    // level is thus no error, unlike the cash amount of 1e99 in the next test.
    EXPECT_EQ(State().CharacterSet.Characters.at(0)->Level.Value(), 2);
    // The document says false, but true is what gets written back.
    EXPECT_THAT(LiveText(), HasSubstr(R"("IsForciblyShown":true)"));
}

TEST_F(SavedGameTest, AHostileSaveIsReportedAndLeftAsItWas) {
    // Wraps one item as the only loot entry. Loot entries name their own type in `$type`, so these
    // cases cover a type that is absent, unsuitable or not the first member.
    const auto asLoot = [](std::string item) {
        return R"({"CampaignProgress":{"LastCompletedLevelLoot":[)" + item + "]}}";
    };
    // The texts range from broken syntax and bytes that are not UTF-8 to well-formed JSON with
    // wrong types or values. The 20,000 open brackets must end in an ordinary error and not
    // exhaust the stack.
    for (const std::string& text : std::vector<std::string>{
             R"({"Inventory":{"Cash":{"Amou)",
             "null",
             "[]",
             "\xff\xfe",
             std::string(20'000, '['),
             R"({"Inventory":{"Cash":{"Amount":"much"}}})",
             R"({"Inventory":{"Cash":{"Amount":1e99}}})",
             R"({"Inventory":{"Chests":[{"Amount":1}]}})",
             R"({"CreatedAt":"99999-99-99"})",
             R"({"CharacterSet":{"Characters":[null]}})",
             R"({"CharacterSet":{"SelectedCharacter":7}})",
             R"({"PromoCharacters":{"ShowLog":{"x":"Ann"}}})",
             R"({"NotConsumedContent":{"ChestDropResults":[{"DropItems":[{}]}]}})",
             asLoot("{}"),
             asLoot(R"({"$type":"Cash"})"),
             asLoot(R"({"$type":"AbstractSkillContent"})"),
             asLoot(R"({"$type":"SceneObject"})"),
             asLoot(R"({"$type":"ResourceContent"})"),
             asLoot(R"({"Level":1,"$type":"NoAdsContent"})"),
         }) {
        // Shortened because one of the texts is 20,000 characters long.
        SCOPED_TRACE(text.substr(0, 90));
        LaunchWithSave(text);
        EXPECT_THROW(State(), SerializationError);
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(
                                      HasSubstr("An error has occurred while deserializing data")));
        // Saving has to fail as well, or an empty state could overwrite the player's text.
        EXPECT_THROW(The<IGameStateStorage>().Save(), SerializationError);
        // Clears what the failed save reported, so that the next round again finds exactly one
        // error.
        TakeErrors();
        EXPECT_EQ(StoredText(), text);
    }
}

TEST(JsonTransformTest, MergesAppendsAndObeysItsVerbs) {
    const Json source =
        Json::Parse(R"({"a":{"x":1,"y":2},"list":[{"Id":"p","n":1},{"Id":"q","n":2}]})");
    // Only `member` of the result is compared, as dumped text, so the order of its members counts
    // too.
    struct Case {
        const char* transform;
        const char* member;
        const char* expected;
    };
    // In the last row `@where` finds the entry with Id q and sets its n to 9, while `@at` picks
    // entry 0, which is p, and removes it. Only q is left.
    for (const Case& c : {
             Case{R"({"a":{"y":3,"z":4}})", "a", R"({"x":1,"y":3,"z":4})"},
             {R"({"a":{"@replace":{"z":4}}})", "a", R"({"z":4})"},
             {R"({"a":{"@remove":["x"],"@rename":{"y":"w"}}})", "a", R"({"w":2})"},
             {R"({"a":{"@remove":true}})", "a", "null"},
             {R"({"list":[7]})", "list", R"([{"Id":"p","n":1},{"Id":"q","n":2},7])"},
             {R"({"list":{"@merge":[{"@where":{"Id":"q"},"n":9},{"@at":0,"@remove":true}]}})",
              "list", R"([{"Id":"q","n":9}])"},
         }) {
        EXPECT_EQ(ApplyJsonTransform(source, Json::Parse(c.transform))[c.member].Dump(),
                  c.expected);
    }
    // All three are valid JSON, so the error comes from the transform: a root that is no object,
    // an unknown verb, and a merge entry that selects nothing.
    for (const char* nonsense : {"[]", R"({"a":{"@swap":1}})", R"({"a":{"@merge":[{}]}})"}) {
        EXPECT_THROW(ApplyJsonTransform(source, Json::Parse(nonsense)), JsonError) << nonsense;
    }
}

TEST(SecretMaskingTest, HidesKeysAndTokensEvenInBrokenText) {
    // The escaped quote does not end the value, a key ending in `Tokens` is left alone, and an
    // object under a secret key is replaced whole.
    EXPECT_EQ(MaskSecrets(R"({"SdkKey":"a,\"b","HeroTokens":1,"apptoken": {"@replace":"c"}})"),
              R"({"SdkKey":"***","HeroTokens":1,"apptoken":"***"})");
    // With no closing quote, everything to the end is masked and the quote is supplied; the
    // missing brace is not.
    EXPECT_EQ(MaskSecrets(R"({"ProductEventToken":"cut of)"), R"({"ProductEventToken":"***")");
}

TEST_F(SavedGameTest, ARememberedSecretIsMaskedOnlyWhereItStandsAsAWholeValue) {
    Launch();
    RememberSecrets(Json::Parse(R"({"Ad": {"SdkKey": "ntentP", "EventToken": "ten"},
                                    "Attribution": {"AppToken": "k\"ey-42"}})"));
    // `ntentP` is masked as a whole word but not inside `ContentPackSet` or `ntentPack`. The
    // remembered `ten` is left even where it stands alone.
    EXPECT_EQ(MaskRememberedSecrets(R"(ContentPackSet: "ntentP", ntentP. ntentPack ten)"),
              R"(ContentPackSet: "***", ***. ntentPack ten)");
    // A secret holding a quote is found both in its escaped form and as plain text. The further
    // digit in `k"ey-420` makes it a different value.
    EXPECT_EQ(MaskRememberedSecrets(R"({"Key":"k\"ey-42"} k"ey-42 k"ey-420)"),
              R"({"Key":"***"} *** k"ey-420)");
}

} // namespace
} // namespace korvath
