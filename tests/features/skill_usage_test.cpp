/*
 * Has the hero use a skill and interrupt it, and checks the analytics event this produces. The
 * services run in a container of their own below the root, with a recorder bound as the analytics
 * SDK. The same use is repeated after the hero's skills have been rebuilt, to show that the
 * reporting carries over.
 */
#include "game_flow/installers/services_installer.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"
#include "services/sdk/reporting_sdks.h"
#include "support/game/arena_test.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"

namespace korvath {
namespace {

struct RecordingAnalytics final : IAppAnalyticsSdk {
    void ReportEvent(const std::string&, const EventData& data) override {
        events.push_back(data.ToJson());
    }
    // A reported error fails the test, as nothing else here would show it.
    void ReportError(const std::string&, const std::string& message, const std::string&) override {
        ADD_FAILURE() << message;
    }

    std::vector<Json> events;
};

using SkillUsageTest = ArenaTest;

TEST_F(SkillUsageTest, EachUseByTheHeroIsReportedOnceAlsoAfterARebuild) {
    Resolve<IGameConfigProvider>().Get().GameFeatures.CollectPlayerSkillsAnalytic = true;
    const auto analytics = std::make_shared<RecordingAnalytics>();
    Container scope(&Container::Root());
    InstallServices(scope);
    InstallBattleAnalytics(scope);
    scope.BindInstance<IAppAnalyticsSdk>(analytics);
    scope.Start();

    SpawnHero();
    SpawnEnemy({0.0f, 0.0f, 20.0f});
    // Events add up over both rounds, so the second expects two: a lost subscription would leave
    // one, a doubled one would give three.
    for (const bool isRebuilt : {false, true}) {
        if (isRebuilt) {
            const UnitPreset& preset = *AssetRef<UnitPreset>("vornik_preset");
            Resolve<IUnitFactory>().InitUnitSkillsManagers(preset, *hero);
            hero->Initialize(preset);
        }
        IActiveSkill& combo = Learn(*hero, "vornik_combo");
        combo.Use();
        RunFor(0.1f);
        combo.Interrupt();
        ASSERT_EQ(analytics->events.size(), isRebuilt ? 2u : 1u);
        EXPECT_EQ(analytics->events.back()["Name"].AsString(), combo.Key());
        EXPECT_EQ(analytics->events.back()["Status"].AsString(), "Failed");
        // The 0.1 seconds before the interruption are 100 ms, and the tolerance leaves room for a
        // frame.
        EXPECT_NEAR(analytics->events.back()["Duration"].AsFloat(), 100.0f, 20.0f);
    }
}

} // namespace
} // namespace korvath
