#include "engine/core/log.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/serialization/data_serializer.h"
#include "services/platform/service_data.h"
#include "services/remote/game_config_modifier.h"
#include "services/sdk/remote_config_sdk.h"
#include "services/services_fixture.h"
#include "support/engine/loopback_server.h"

namespace korvath {
namespace {

using testing::HasSubstr;

std::string AnswerWith(const std::string& transform) {
    return LoopbackServer::Ok(Json::Object({{GameConfigModifier::TransformKey, transform}}).Dump());
}

const std::string cheaperJab =
    R"({"Ad":{"MediationAd":{"SdkKey":"remote-secret"}},"SkillSet":{"@merge":[{"@where":{"Id":"Jab"},"Levels":{"@merge":[{"@at":0,
    "LevelUpPrice":{"Resources":{"@replace":[{"$type":"Cash","Amount":5}]}}}]}}]}})";

class RemoteConfigTest : public ServicesTest {
protected:
    DataLoadResult Load(const std::string& url) {
        remoteUrl = url;
        const Task<DataLoadResult> loading = BeginStartUp();
        WaitFor([&] { return loading.IsCompleted(); });
        return loading.Result();
    }

    static int JabPrice() {
        const IPrice& price = The<ISkillConfiguration>().GetLevelUpPrice(SkillId("Jab"), 0);
        return dynamic_cast<const ResourcePrice&>(price).FindResource<Cash>()->Amount();
    }

    void TearDown() override { EXPECT_THAT(_log, testing::Not(HasSubstr("secret"))); }

private:
    std::string _log;
    Subscription _listening =
        Log::Listen([this](LogLevel, std::string_view message) { _log += message; });
};

TEST_F(RemoteConfigTest, ATransformChangesAPriceAndIsCachedForTwelveHours) {
    LoopbackServer server(AnswerWith(cheaperJab));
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
    const std::string refusedUrl = LoopbackServer("").Url();
    EXPECT_EQ(Load(refusedUrl).FailureReason, "RequestError");
    for (const auto& [answer, reason] : {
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
    const std::string saved = StoredText();
    const std::string shipped = The<IDataSerializer>().Serialize(Config());
    for (const std::string& transform : std::vector<std::string>{
             R"({"Campaign":{"@remove":true}})",
             R"({"Ad":{"MediationAd":null}})",
             R"({"Campaign":{"$include":"config_campaign","@remove":"RegularRewardSet"}})",
             R"({"Version":"2","SkillSet":7})",
             R"({"OfferSet":[{"Id":"Free"}]})",
             R"({"SkillSet":{"@merge":[{"@where":{"Id":"Jab"},"Levels":{"@merge":[{"@at":0,
             "LevelUpPrice":{"Resources":{"@replace":[{"$type":"Cash","Amount":-5}]}}}]}}]}})",
             R"({"OfferSet":[{"Id":"Odd","Price":{"$type":"SceneObject"}}]})",
             R"({"Ad":{"MediationAd":{"@rename":{"SdkKey":"IsVerboseLogging"}}}})",
         }) {
        SCOPED_TRACE(transform.substr(0, 90));
        const LoopbackServer server(AnswerWith(transform));
        Load(server.Url());
        EXPECT_EQ(The<IDataSerializer>().Serialize(Config()), shipped);
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("A source GameConfig will be used")));
        EXPECT_EQ(StoredText(), saved);
    }
}

TEST_F(RemoteConfigTest, AFailedTransformLeavesASourceThatCannotBeReadBackAsItIs) {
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
    EXPECT_NO_THROW(used = GameConfigModifier(&The<IDataSerializer>(), &answer).Modify(source));
    ASSERT_TRUE(used);
    EXPECT_EQ(used->OfferSet.Items.back().Id, OfferId("Unpriced"));
    EXPECT_EQ(used->OfferSet.Count(), source.OfferSet.Count());
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("cannot be read back")));
}

TEST_F(RemoteConfigTest, TheModifierCannotBeMadeWithoutItsSerializerOrItsRemoteData) {
    Launch();
    IDataSerializer& serializer = The<IDataSerializer>();
    IRemoteDataService& remoteData = The<IRemoteDataService>();
    for (const auto& [made, missing] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { GameConfigModifier(&serializer, nullptr); }, "remoteDataService"},
             {[&] { GameConfigModifier(nullptr, &remoteData); }, "dataSerializer"},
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
    data.ParseData(R"({"privacyUrl":"https://new","enableGDPRScreen":"yes"})");
    data.ParseData("{");
    EXPECT_EQ(data.privacyUrl, privacyUrl);
    EXPECT_EQ(TakeWarnings().size(), 2u);

    data.ParseData(R"({"privacyUrl":"https://new"})");
    EXPECT_EQ(data.privacyUrl, "https://new");
    EXPECT_FALSE(data.enableGDPRScreen);
}

} // namespace
} // namespace korvath
