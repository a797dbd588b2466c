/*
 * Feeds the game remote answers from a loopback server or a forged cache, and checks which
 * configuration it ends up using. An answer carries a transform, which edits the shipped
 * configuration. A transform can fail as a whole, leaving the shipped values, or lose single
 * numbers that are out of range while the rest applies. Most tests set the address, run a start-up
 * to its end, then compare the configuration and take the errors or warnings it logged. Since
 * answers are cached for twelve hours, tests that load several in turn move the clock on by
 * thirteen.
 */
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/serialization/data_serializer.h"
#include "services/platform/service_data.h"
#include "services/remote/game_config_modifier.h"
#include "services/sdk/remote_config_sdk.h"
#include "services/services_fixture.h"
#include "support/engine/loopback_server.h"
#include "utility/storage/stored_preferences.h"

#include <variant>

namespace korvath {
namespace {

using testing::HasSubstr;

std::string AnswerWith(const std::string& transform) {
    // The transform is sent as a text that holds JSON, not as a nested object, so it is parsed
    // separately from the answer around it.
    return LoopbackServer::Ok(Json::Object({{GameConfigModifier::TransformKey, transform}}).Dump());
}

// Sets the first price of one skill to 5 in place of 50. The SdkKey is there for TearDown, which
// fails the test if the word "secret" turns up in the log.
const std::string cheaperJab =
    R"({"Ad":{"MediationAd":{"SdkKey":"remote-secret"}},"SkillSet":{"@merge":[{"@where":{"Id":"Jab"},"Levels":{"@merge":[{"@at":0,
    "LevelUpPrice":{"Resources":{"@replace":[{"$type":"Cash","Amount":5}]}}}]}}]}})";

class RemoteConfigTest : public ServicesTest {
protected:
    // Runs a whole start-up against the given address and waits in real time for the load to end,
    // since the network does not follow the game's clock. The address has to be set before the
    // start-up begins.
    DataLoadResult Load(const std::string& url) {
        remoteUrl = url;
        const Task<DataLoadResult> loading = BeginStartUp();
        WaitFor([&] { return loading.IsCompleted(); });
        return loading.Result();
    }

    static int JabPrice() {
        const IPrice& price = The<ISkillConfiguration>().GetLevelUpPrice(SkillId("Jab"), 0);
        // The cast to a reference throws if the price is of another kind, so a transform that
        // changed the kind could not pass unnoticed.
        return dynamic_cast<const ResourcePrice&>(price).FindResource<Cash>()->Amount();
    }

    // Checked after each test that uses this fixture, whatever the answer was, so no message may
    // quote a key even when it reports a broken document.
    void TearDown() override { EXPECT_THAT(_log, testing::Not(HasSubstr("secret"))); }

private:
    // Declared before the subscription that writes to it. Members are destroyed in reverse order,
    // so the text outlives the last message that can arrive.
    std::string _log;
    Subscription _listening =
        Log::Listen([this](LogLevel, std::string_view message) { _log += message; });
};

TEST_F(RemoteConfigTest, ATransformChangesAPriceAndIsCachedForTwelveHours) {
    LoopbackServer server(AnswerWith(cheaperJab));
    // The hours are steps and the requests a running total. At 0 hours the server is asked; at 11
    // the cache still serves; at 13 the server is asked a second time.
    for (const auto& [hoursLater, requests] : {std::pair{0, 1}, {11, 1}, {2, 2}}) {
        clock->Advance(TimeSpan::FromHours(hoursLater));
        EXPECT_TRUE(Load(server.Url()).IsSuccess);
        EXPECT_EQ(JabPrice(), 5);
        EXPECT_EQ(server.requests, requests);
    }
}

TEST_F(RemoteConfigTest, WithNoAddressTheShippedConfigurationIsUsedWithoutComplaint) {
    EXPECT_TRUE(Load("").IsSuccess);
    EXPECT_EQ(JabPrice(), 50);
    EXPECT_THAT(The<IDataSerializer>().Serialize(Config()),
                HasSubstr(R"("JoystickPosition":{"x":3.0,"y":4.0})"));
}

TEST_F(RemoteConfigTest, ABadAnswerLeavesTheDefaults) {
    // The server is a temporary and closes at the end of this statement, so its address then leads
    // to a port on which it no longer listens.
    const std::string refusedUrl = LoopbackServer("").Url();
    EXPECT_EQ(Load(refusedUrl).FailureReason, "RequestError");
    for (const auto& [answer, reason] : {
             // The padding is only spaces, so it is the size alone that refuses this answer. The
             // others are cut short, are not objects, hold a number where the transform's text
             // belongs, or nest 20,000 deep, which the parser must refuse without exhausting the
             // stack. The one cut off in the middle of the key tests that the report of it does
             // not quote the key. Status 429 has a reason of its own.
             std::pair{AnswerWith(cheaperJab + std::string(HttpRemoteConfigSdk::SizeLimit, ' ')),
                       "RequestError"},
             {LoopbackServer::Ok("{\"config"), "RequestInvalid"},
             {LoopbackServer::Ok("[]"), "RequestInvalid"},
             {LoopbackServer::Ok("42"), "RequestInvalid"},
             {LoopbackServer::Ok(R"({"config_transform_GameConfig":42})"), "RequestInvalid"},
             {AnswerWith("42"), "RequestInvalid"},
             {AnswerWith(R"({"Ad":{"MediationAd":{"SdkKey":"remote-secret)"), "RequestInvalid"},
             {AnswerWith(std::string(20'000, '[')), "RequestInvalid"},
             {"HTTP/1.1 429 Slow down\r\nContent-Length: 0\r\n\r\n", "RequestThrottled"},
         }) {
        const LoopbackServer server(answer);
        EXPECT_EQ(Load(server.Url()).FailureReason, reason);
        EXPECT_EQ(JabPrice(), 50);
        EXPECT_THAT(TakeErrors(),
                    testing::Contains(HasSubstr("An empty transformation will be used.")));
    }
}

TEST_F(RemoteConfigTest, ARefusedAnswerIsNotCachedAndTheLastGoodOneStaysInUse) {
    LoopbackServer server(AnswerWith(cheaperJab));
    Load(server.Url());
    // Thirteen hours later the cache has run out, so the server is asked and refused twice, making
    // three requests with the first. Each refusal leaves one warning, and the price of 5 from the
    // good answer stays.
    server.SetAnswer(AnswerWith("42"));
    clock->Advance(TimeSpan::FromHours(13));
    EXPECT_EQ(Load(server.Url()).FailureReason, "RequestInvalid");
    EXPECT_EQ(JabPrice(), 5);
    EXPECT_EQ(Load(server.Url()).FailureReason, "RequestInvalid") << "asked again, not cached";
    EXPECT_EQ(server.requests, 3);
    EXPECT_EQ(TakeWarnings().size(), 2u);
}

TEST_F(RemoteConfigTest, ASlowAnswerIsWaitedForFiveRealSecondsAndServesTheNextStart) {
    LoopbackServer server(AnswerWith(cheaperJab));
    server.isStalling = true;
    remoteUrl = server.Url();
    const auto start = std::chrono::steady_clock::now();
    const Task<DataLoadResult> loading = BeginStartUp();
    // Ten seconds of game time pass at once and must not use up the five real seconds that the
    // load is allowed.
    RunFor(10.0f);
    EXPECT_FALSE(loading.IsCompleted()) << "the game's clock does not time the network";
    WaitFor([&] { return loading.IsCompleted(); });
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5000));
    EXPECT_EQ(loading.Result().FailureReason, "RequestTimeout");
    EXPECT_GE(loading.Result().Duration.TotalMilliseconds(), 5000.0);
    EXPECT_TRUE(The<IRemoteDataService>().IsLoadingFinished());
    EXPECT_EQ(JabPrice(), 50);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors, testing::Contains(HasSubstr("fetch operation has timed out")));

    // The late answer becomes available as data, but the running game keeps the price of 50. Only
    // the next start applies it and gives 5.
    server.isStalling = false;
    WaitFor([] {
        return The<IRemoteDataService>().GetData(GameConfigModifier::TransformKey).has_value();
    });
    EXPECT_EQ(JabPrice(), 50);
    Load(server.Url());
    EXPECT_EQ(JabPrice(), 5);
}

TEST_F(RemoteConfigTest, AHostileTransformIsReportedAndIgnored) {
    StartGame();
    // Kept for comparison after each transform, to show that a refused one changes neither the
    // player's save nor the configuration.
    const std::string saved = StoredText();
    const std::string shipped = The<IDataSerializer>().Serialize(Config());
    // These are all readable JSON, so they get as far as being applied. One of them sets Version
    // as well as a bad SkillSet, and the comparison with the shipped text shows that not even its
    // good half is kept.
    for (const std::string& transform : std::vector<std::string>{
             R"({"Campaign":{"@remove":true}})",
             R"({"Ad":{"MediationAd":null}})",
             R"({"Campaign":{"$include":"config_campaign","@remove":"RegularRewardSet"}})",
             R"({"Version":"2","SkillSet":7})",
             R"({"OfferSet":[{"Id":"Free"}]})",
             R"({"OfferSet":[{"Id":"Odd","Price":{"$type":"SceneObject"}}]})",
             R"({"Ad":{"MediationAd":{"@rename":{"SdkKey":"IsVerboseLogging"}}}})",
             // A hero or a skill that a player may own is hidden, never removed.
             R"({"SkillSet":{"@merge":[{"@where":{"Id":"Jab"},"@remove":true}]}})",
             R"({"CharacterSet":{"@replace":[]}})",
             R"({"CharacterSet":{"@merge":[{"@where":{"Id":"Ghost"},"Id":"Spook"}]}})",
             // A second spelling of a name would be read in place of the first.
             R"({"skillset":[]})",
             R"({"GameSettings":{"slowMotionDuration":2}})",
         }) {
        SCOPED_TRACE(transform.substr(0, 90));
        const LoopbackServer server(AnswerWith(transform));
        Load(server.Url());
        EXPECT_EQ(The<IDataSerializer>().Serialize(Config()), shipped);
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("A source GameConfig will be used")));
        EXPECT_EQ(StoredText(), saved);
    }
}

TEST_F(RemoteConfigTest, AnErrorQuotesALongTransformOnlyInPart) {
    // Two hundred kilobytes, which fail only once the whole document is read back: as filler, as a
    // text where a table of records should be, and as the name of a kind of price.
    const std::string longText(200'000, 'w');
    // The filler is 40,000 numbers of five digits with their commas, about 240,000 characters. The
    // other two each carry the long text once.
    for (const Json& transform : {
             Json::Object({{"SkillSet", Json(7)},
                           {"Filler", Json::Array(std::vector<Json>(40'000, Json(12345)))}}),
             Json::Parse(R"({"Campaign":{"TrySkillSet":")" + longText + R"("}})"),
             Json::Parse(R"({"SkillSet":{"@merge":[{"@where":{"Id":"Jab"},"Levels":{"@merge":[
                 {"@at":0,"LevelUpPrice":{"$type":")" +
                         longText + R"("}}]}}]}})"),
         }) {
        const std::string text = transform.Dump();
        ASSERT_GT(text.size(), 200'000u);
        const LoopbackServer server(AnswerWith(text));
        // The answer itself is well formed, so the load succeeds; it is applying the transform
        // that fails.
        EXPECT_TRUE(Load(server.Url()).IsSuccess);
        // Asked for so that the transform has been applied, and its errors logged, before they are
        // taken.
        Config();
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_THAT(errors, testing::Contains(HasSubstr("A source GameConfig will be used")));
        for (const std::string& error : errors) {
            // The bound is on each message, not on their sum. The message must still give the full
            // length, so that a reader knows the quotation was cut.
            EXPECT_LT(error.size(), 2500u) << error.substr(0, 200);
        }
        EXPECT_THAT(errors, testing::Contains(
                                HasSubstr(fmt::format("({} characters in all)", text.size()))));
        TakeWarnings();
        clock->Advance(TimeSpan::FromHours(13));
    }
    // A long text refused in a number's place is quoted in part.
    const LoopbackServer server(
        AnswerWith(R"({"GameSettings":{"SlowMotionDuration":")" + longText + R"("}})"));
    Load(server.Url());
    Config();
    const std::vector<std::string> warnings = TakeWarnings();
    ASSERT_THAT(warnings, testing::Contains(HasSubstr("was refused")));
    for (const std::string& warning : warnings) {
        EXPECT_LT(warning.size(), 1000u) << warning.substr(0, 200);
    }
}

TEST_F(RemoteConfigTest, AFailedTransformLeavesASourceThatCannotBeReadBackAsItIs) {
    // Stands in for the remote data so that the modifier can be called directly, with a transform
    // that is certain to fail. It is passed by address and so has to outlive the modifier.
    struct Answer final : IRemoteDataService {
        bool IsInitialized() const override { return true; }
        bool IsLoadingFinished() const override { return true; }
        std::optional<std::string> GetData(const std::string&) const override {
            return R"({"SkillSet":7})";
        }
        Task<DataLoadResult> LoadData(TimeSpan) override { co_return DataLoadResult{true}; }
    } answer;
    StartGame();
    // An offer without a price is written out, but refused when read back.
    GameConfig source = Config();
    source.OfferSet.Items.push_back({.Id = OfferId("Unpriced")});
    std::shared_ptr<GameConfig> used;
    // Falling back to the source normally involves writing it out and reading it back. That fails
    // here because of the added offer, and the source has to come back unchanged, offer included,
    // without an exception.
    EXPECT_NO_THROW(
        used = GameConfigModifier(&The<IDataSerializer>(), &answer, nullptr).Modify(source));
    ASSERT_TRUE(used);
    EXPECT_EQ(used->OfferSet.Items.back().Id, OfferId("Unpriced"));
    EXPECT_EQ(used->OfferSet.Count(), source.OfferSet.Count());
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("cannot be read back")));
}

TEST_F(RemoteConfigTest, TheModifierCannotBeMadeWithoutItsSerializerOrItsRemoteData) {
    Launch();
    IDataSerializer& serializer = The<IDataSerializer>();
    IRemoteDataService& remoteData = The<IRemoteDataService>();
    // Each construction is wrapped in a lambda so that it throws inside the try block below and
    // not while the list is built. The third argument is null in both cases and is not what is
    // complained about, since the test above also leaves it out.
    for (const auto& [made, missing] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { GameConfigModifier(&serializer, nullptr, nullptr); }, "remoteDataService"},
             {[&] { GameConfigModifier(nullptr, &remoteData, nullptr); }, "dataSerializer"},
         }) {
        try {
            made();
            ADD_FAILURE() << "made without " << missing;
        } catch (const ArgumentNullError& error) {
            EXPECT_EQ(error.ParameterName(), missing);
        }
    }
}

TEST_F(RemoteConfigTest, SettingsTakeAWholeDocumentOrNoneOfIt) {
    ServiceData data;
    const std::string privacyUrl = data.privacyUrl;
    // The address is valid but the second member is a text in place of a boolean, so neither may
    // be taken. Had the members been applied one by one, the address would have changed. The next
    // call has a document cut short, which brings the warnings to two.
    data.ParseData(R"({"privacyUrl":"https://new","enableGDPRScreen":"yes"})");
    data.ParseData("{");
    EXPECT_EQ(data.privacyUrl, privacyUrl);
    EXPECT_EQ(TakeWarnings().size(), 2u);

    // A document may name only some members; those it leaves out keep their values.
    data.ParseData(R"({"privacyUrl":"https://new"})");
    EXPECT_EQ(data.privacyUrl, "https://new");
    EXPECT_FALSE(data.enableGDPRScreen);
}

/// The shipped configuration, patched by transforms that set numbers no game would.
class PlausibleNumbersTest : public RemoteConfigTest {
protected:
    // Set in the constructor because the test framework runs it before SetUp.
    PlausibleNumbersTest() { usesShippedConfig = true; }

    /// A member or an item on the way down the document.
    using Step = std::variant<std::string, std::size_t>;
    struct Member {
        std::vector<Step> path;
        std::string shown; ///< As the warning names it.
        // The shipped value: a number, or a list or object made up of numbers.
        Json value;
        PlausibleRange range;
    };

    /// "A[2].B" as its steps.
    static std::vector<Step> StepsOf(const std::string& shown) {
        std::vector<Step> steps;
        for (std::size_t at = 0; at < shown.size();) {
            if (shown[at] == '.') {
                ++at;
            } else if (shown[at] == '[') {
                const std::size_t end = shown.find(']', at);
                steps.emplace_back(std::stoul(shown.substr(at + 1, end - at - 1)));
                at = end + 1;
            } else {
                const std::size_t end = shown.find_first_of(".[", at);
                steps.emplace_back(shown.substr(at, end - at));
                // After the last name the search finds nothing and returns the largest possible
                // position, so it is brought back to the length of the text to end the loop.
                at = std::min(end, shown.size());
            }
        }
        return steps;
    }

    /// Each field that holds numbers in the shipped document, once, at the first place it has: the
    /// key is its path without the places in lists.
    static std::map<std::string, Member> NumberMembers(const Json& document) {
        std::map<std::string, Member> found;
        for (const auto& [shown, range, value] : GameConfigModifier::NumbersOf(document)) {
            // A number without a range fails the test here but is still added, with a default
            // range, so that one run names all such numbers.
            EXPECT_TRUE(range) << shown << " = " << value.Dump() << " has no plausible range";
            std::string field;
            for (const Step& step : StepsOf(shown)) {
                field += std::holds_alternative<std::string>(step)
                             ? "." + std::get<std::string>(step)
                             : std::string("[]");
            }
            found.try_emplace(
                field, Member{StepsOf(shown), shown, value, range.value_or(PlausibleRange())});
        }
        return found;
    }

    /// `value` in place of each number of `shape`.
    static Json Filled(const Json& shape, double value) {
        if (shape.IsNumber()) {
            return Json(value);
        }
        Json filled = shape;
        if (shape.IsArray()) {
            for (Json& item : filled.Items()) {
                item = Json(value);
            }
        } else {
            for (auto& [name, number] : filled.Members()) {
                number = Json(value);
            }
        }
        return filled;
    }

    /// A transform that sets the member at `path` to `value`.
    static Json Setting(std::span<const Step> path, const Json& value) {
        if (path.empty()) {
            return value;
        }
        Json inner = Setting(path.subspan(1), value);
        if (const auto* index = std::get_if<std::size_t>(&path[0])) {
            inner.Set("@at", Json(static_cast<std::int64_t>(*index)));
            return Json::Object({{"@merge", Json::Array({inner})}});
        }
        return Json::Object({{std::get<std::string>(path[0]), inner}});
    }

    /// Both transforms in one: objects merge, the edits of arrays follow one another.
    static void Combine(Json& into, const Json& more) {
        for (const auto& [name, value] : more.Members()) {
            Json* there = into.Find(name);
            if (!there) {
                into.Set(name, value);
            } else if (name == "@merge") {
                for (const Json& edit : value.Items()) {
                    there->Add(edit);
                }
            } else {
                Combine(*there, value);
            }
        }
    }

    /// As if a player had written it into the kept copy of the last answer.
    void ForgeCache(const std::string& transform) {
        Launch();
        const Json cache = Json::Object(
            {{"url", remoteUrl},
             {"fetchTime", Time::UtcNow().ToString()},
             {"values", Json::Object({{GameConfigModifier::TransformKey, transform}})}});
        EncryptedPreferences::SetString("RemoteConfigCache", cache.Dump());
    }
};

TEST_F(PlausibleNumbersTest, EveryNumberOfTheShippedConfigurationHasARangeThatHoldsIt) {
    StartGame();
    const Json shipped = Json::Parse(The<IDataSerializer>().Serialize(Config()));
    // Each number of the document, by its path, however deep and whatever holds it.
    std::map<std::string, double> written;
    // A lambda cannot call itself by name, so it is passed to itself. It is written apart from the
    // checker's own search and spells paths in the same way, so a number that the checker
    // overlooks still shows up.
    const auto walk = [&](auto& self, const Json& value, const std::string& path) -> void {
        if (value.IsNumber()) {
            written.emplace(path, value.AsDouble());
        }
        for (std::size_t index = 0; value.IsArray() && index < value.Size(); ++index) {
            self(self, value[index], fmt::format("{}[{}]", path, index));
        }
        for (const auto& [name, member] :
             value.IsObject() ? value.Members() : std::vector<Json::Member>()) {
            self(self, member, path.empty() ? name : path + "." + name);
        }
    };
    walk(walk, shipped, "");
    // Guards against a walk that finds nothing, with which all the checks below would pass.
    EXPECT_GT(written.size(), 300u);

    // Those that the checker knows by the field that holds them, with its range.
    std::map<std::string, std::optional<PlausibleRange>> ranged;
    for (const auto& [shown, range, value] : GameConfigModifier::NumbersOf(shipped)) {
        ranged.emplace(shown, range);
        // The checker gives one range for a whole member. For a member A made of x and y it is
        // entered for A, A.x and A.y, so that each single number found by the walk has a path to
        // look up.
        for (std::size_t index = 0; value.IsArray() && index < value.Size(); ++index) {
            ranged.emplace(fmt::format("{}[{}]", shown, index), range);
        }
        for (const auto& [name, member] :
             value.IsObject() ? value.Members() : std::vector<Json::Member>()) {
            ranged.emplace(shown + "." + name, range);
        }
    }
    std::vector<std::string> unranged;
    for (const auto& [path, number] : written) {
        const auto found = ranged.find(path);
        // A path the checker does not know and one it knows without a range are treated alike.
        // They are collected, so that the failure lists them together.
        if (found == ranged.end() || !found->second) {
            unranged.push_back(fmt::format("{} = {}", path, number));
            continue;
        }
        EXPECT_GE(number, found->second->least) << path;
        EXPECT_LE(number, found->second->most) << path;
    }
    ASSERT_THAT(unranged, testing::IsEmpty()) << "numbers without a plausible range";
    // The shipped values themselves pass, and nothing is refused.
    const LoopbackServer server(AnswerWith(R"({"Version":"2"})"));
    Load(server.Url());
    EXPECT_EQ(Config().Version, "2");
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(PlausibleNumbersTest, ANumberOutsideItsRangeIsRefusedAloneFromAServerOrAForgedCache) {
    StartGame();
    const std::string shippedText = The<IDataSerializer>().Serialize(Config());
    const std::map<std::string, Member> members = NumberMembers(Json::Parse(shippedText));

    struct Case {
        std::string name;
        std::function<double(const PlausibleRange&)> value;
    };
    const std::vector<Case> cases{
        {"just below",
         [](const auto& range) { return range.least - std::max(1.0, std::abs(range.least)); }},
        {"just above",
         [](const auto& range) { return range.most + std::max(1.0, std::abs(range.most)); }},
        {"far below", [](const auto&) { return -1e30; }},
        {"far above", [](const auto&) { return 1e30; }},
    };
    for (const bool fromCache : {false, true}) {
        for (const auto& [name, value] : cases) {
            SCOPED_TRACE(fmt::format("{}, {}", name, fromCache ? "from the cache" : "served"));
            Json transform = Json::Object({{"Version", "absurd"}});
            // One transform sets all the fields to numbers out of range at once, so a refusal that
            // spread to its neighbours or to the Version would show.
            for (const auto& [key, member] : members) {
                const double number = value(member.range);
                Combine(transform, Setting(member.path, Filled(member.value, number)));
            }
            const LoopbackServer server(AnswerWith(transform.Dump()));
            if (fromCache) {
                remoteUrl = server.Url();
                ForgeCache(transform.Dump());
            }
            EXPECT_TRUE(Load(server.Url()).IsSuccess);
            // In the cached rounds the server is there only to show that it is not asked.
            EXPECT_EQ(server.requests, fromCache ? 0 : 1);
            // Each number keeps the shipped value, and the rest of the transform applies.
            Json used = Json::Parse(The<IDataSerializer>().Serialize(Config()));
            EXPECT_EQ(used["Version"], Json("absurd"));
            // With the Version put back, the rest must equal the shipped document exactly, which
            // covers the fields that no member of the transform touched as well.
            used.Set("Version", Json("1"));
            EXPECT_EQ(used, Json::Parse(shippedText));
            const std::vector<std::string> warnings = TakeWarnings();
            // One warning for each member, even for one that holds several numbers.
            EXPECT_EQ(warnings.size(), members.size());
            for (const auto& [key, member] : members) {
                EXPECT_THAT(warnings, testing::Contains(HasSubstr(member.shown + " of "))) << key;
            }
            clock->Advance(TimeSpan::FromHours(13));
        }
    }
}

TEST_F(PlausibleNumbersTest, AnUnlockBoostOfMoreThanThePartsRequiredIsRefused) {
    // The boost is a fraction of the parts the next hero needs.
    for (const auto& [boost, applies] :
         std::vector<std::pair<std::string, bool>>{{"1", true}, {"1.5", false}, {"20", false}}) {
        SCOPED_TRACE(boost);
        const LoopbackServer server(AnswerWith(
            R"({"CharacterUnlockSequenceSet":{"Items":{"@merge":[{"@at":0,"Sequence":{"@merge":[
            {"@at":1,"BoostPercent":)" +
            boost + "}]}}]}}}"));
        Load(server.Url());
        const double used =
            Config().CharacterUnlockSequenceSet.Items.at(0).Sequence.at(1).BoostPercent;
        EXPECT_EQ(used, applies ? std::stod(boost) : 0.2);
        if (applies) {
            EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
        } else {
            EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("BoostPercent of " + boost)));
        }
        clock->Advance(TimeSpan::FromHours(13));
    }
}

TEST_F(PlausibleNumbersTest, ANumberTooLargeToReadRefusesItsWholeTransform) {
    // JSON has no spelling for an infinity or a NaN; a number beyond any double is the nearest.
    const std::string infinite = R"({"Version":"9","GameSettings":{"SlowMotionDuration":1e999}})";
    for (const bool fromCache : {false, true}) {
        SCOPED_TRACE(fromCache ? "from the cache" : "served");
        const LoopbackServer server(AnswerWith(infinite));
        remoteUrl = server.Url();
        if (fromCache) {
            ForgeCache(infinite);
        }
        Load(server.Url());
        EXPECT_EQ(Config().GameSettings.SlowMotionDuration, 0.25f);
        EXPECT_EQ(Config().Version, "1");
        // Served, the text is turned down on arrival with a warning. From the cache it gets as far
        // as being applied, and the failure is an error.
        if (fromCache) {
            EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("A source GameConfig")));
        } else {
            EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("was refused")));
            // Taken and dropped, so that what this round logged does not mix with the next.
            TakeErrors();
        }
        clock->Advance(TimeSpan::FromHours(13));
    }
}

TEST_F(PlausibleNumbersTest, NoSpellingOfANumberGetsRoundItsRange) {
    StartGame();
    const GameSettingsConfig shipped = Config().GameSettings;
    struct Case {
        std::string settings; ///< The members of GameSettings that the transform sets.
        bool applies;         ///< Whether the rest of the transform still applies.
    };
    // In each case the four settings compared below must keep their shipped values, whether or not
    // the rest applies. Only the Version tells the two outcomes apart: "odd" where the transform
    // was applied without the refused members, "1" where it was refused whole.
    for (const auto& [settings, applies] : std::vector<Case>{
             // Names are read whatever their case, and so are they checked.
             {R"("@remove":["SlowMotionDuration","NextStageTriggerDistance"],
                 "SLOWMOTIONDURATION":-1e30,"nextStageTriggerDistance":1e30)",
              true},
             {R"("@rename":{"ShowInterstitialsOnLevel":"showinterstitialsonlevel"},
                 "showinterstitialsonlevel":-5.0)",
              true},
             // A second spelling beside the first would be read in its place.
             {R"("JoystickPosition":{"X":1e30,"Y":-1e30})", false},
             {R"("slowmotionduration":1e30)", false},
             {R"("SlowMotionDuration":0.5,"slowmotionduration":0.75)", false},
             // Out of range in a shape the member does not have: refused all the same.
             {R"("JoystickPosition":[1e30])", true},
             {R"("ShowInterstitialsOnLevel":[1e30])", true},
             {R"("JoystickPosition":[[1e30],[-1e30]])", true},
             // Only a number is a number: a member that the reader skips hides nothing either.
             {R"("JoystickPosition":{"x":1e30,"$c":0})", true},
             {R"("JoystickPosition":{"x":3,"y":4,"$c":0})", true},
             {R"("SlowMotionDuration":null,"ShowInterstitialsOnLevel":"7")", true},
             {R"("NextStageTriggerDistance":{"$type":"Cash"})", true},
             // A number that its member cannot hold spoils the whole transform.
             {R"("ShowInterstitialsOnLevel":6.5)", false},
         }) {
        SCOPED_TRACE(settings);
        const std::string transform =
            fmt::format(R"({{"Version":"odd","GameSettings":{{{}}}}})", settings);
        const LoopbackServer server(AnswerWith(transform));
        Load(server.Url());
        const GameSettingsConfig& used = Config().GameSettings;
        EXPECT_EQ(used.SlowMotionDuration, shipped.SlowMotionDuration);
        EXPECT_EQ(used.NextStageTriggerDistance, shipped.NextStageTriggerDistance);
        EXPECT_EQ(used.ShowInterstitialsOnLevel, shipped.ShowInterstitialsOnLevel);
        EXPECT_EQ(used.JoystickPosition, shipped.JoystickPosition);
        EXPECT_EQ(Config().Version, applies ? "odd" : "1");
        if (applies) {
            EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("was refused")));
        }
        TakeWarnings();
        TakeErrors();
        clock->Advance(TimeSpan::FromHours(13));
    }
    // A whole number written as a fraction is still that number.
    const LoopbackServer server(AnswerWith(R"({"GameSettings":{"ShowInterstitialsOnLevel":7.0}})"));
    Load(server.Url());
    EXPECT_EQ(Config().GameSettings.ShowInterstitialsOnLevel, 7);
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

} // namespace
} // namespace korvath
