/*
 * Supplies a set of default statistics and passes events on to the app platform. One class gathers
 * its figures from storage, configuration and counters each time it is asked, and gives zeros for
 * those of the game while no game state exists. The other rewrites an event's values into the
 * types the platform takes, then logs it. The two share no state and are bound side by side in the
 * container.
 */
#include "services/analytics/analytic_providers.h"

#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/services/character_service.h"
#include "metagame/services/stats_providers.h"
#include "metagame/storage/game_state_storage.h"
#include "services/platform/app_platform_service.h"
#include "services/sdk/services_settings.h"

namespace korvath {
namespace {

class BrawnekAnalyticProvider final : public IAnalyticProvider {
public:
    BrawnekAnalyticProvider(IInAppPurchaseStatsProvider& purchaseStats, ICharactersProvider& roster,
                            IGameConfigVersionProvider& configVersion, IGameStateStorage& storage,
                            ICharacterProvider& characters, IInternalStatsProvider& internalStats,
                            SessionCounter& sessions, ServicesSettings& settings)
        : _purchaseStats(purchaseStats), _roster(roster), _configVersion(configVersion),
          _storage(storage), _characters(characters), _internalStats(internalStats),
          _sessions(sessions), _settings(settings) {}

    int CurrentLevelNumber() const override {
        // Level 0 stands for no saved state. The check comes first so that Get is not called
        // without one.
        return _storage.IsStateExists() ? _storage.Get().CampaignProgress.CurrentLevel : 0;
    }
    std::string ConfigVersion() const override { return _configVersion.GetVersion(); }
    // The address of a reference, so callers do not get null from here.
    ICharactersProvider* CharactersProvider() const override { return &_roster; }

    EventData GetDefaultStatistic() const override {
        // The conditional operator evaluates only the side it picks, so without a state the
        // skills, income and expense are not even read. TotalPaid goes out as text with two
        // decimals: 4.5 becomes "4.50".
        const bool hasGame = _storage.IsStateExists();
        return {{"session_count", _sessions.Count()},
                {"session_isFirst", _sessions.IsFirst()},
                {"config_version", ConfigVersion()},
                {"CurrentLevel", CurrentLevelNumber()},
                {"Online", _settings.isOnline},
                {"OpenedSkillsAmount", hasGame ? OpenedSkillsAmount() : 0},
                {"TotalPaid", fmt::format("{:.2f}", _purchaseStats.GetTotalUSD())},
                {"CumulativeIncome", hasGame ? _internalStats.CumulativeIncome() : 0},
                {"CumulativeExpense", hasGame ? _internalStats.CumulativeExpense() : 0}};
    }

private:
    int OpenedSkillsAmount() const {
        // A skill counts once for each character that has it: characters with 2, 0 and 5 skills
        // give 7.
        std::size_t amount = 0;
        for (const Character& character : _characters.GetObtained()) {
            amount += character.Skills().size();
        }
        return static_cast<int>(amount);
    }

    IInAppPurchaseStatsProvider& _purchaseStats;
    ICharactersProvider& _roster;
    IGameConfigVersionProvider& _configVersion;
    IGameStateStorage& _storage;
    ICharacterProvider& _characters;
    IInternalStatsProvider& _internalStats;
    SessionCounter& _sessions;
    ServicesSettings& _settings;
};

/// The platform knows only texts, 64-bit integers and doubles.
struct AsParameter {
    EventValue operator()(int value) const { return std::int64_t{value}; }
    EventValue operator()(std::int64_t value) const { return value; }
    // Widening is exact, so it carries the float's own rounding along: 0.1f arrives as about
    // 0.100000001.
    EventValue operator()(float value) const { return double{value}; }
    EventValue operator()(double value) const { return value; }
    // Takes whatever the overloads above do not match exactly. A bool would come here and become
    // text, since an exact match beats the promotion to int.
    EventValue operator()(const auto& value) const { return EventValueText(value); }
};

class AppPlatformAnalyticService final : public IAppPlatformAnalyticService {
public:
    AppPlatformAnalyticService(IAppPlatformService& platform, IAppPlatformSdk& sdk)
        : _platform(platform), _sdk(sdk) {}

    bool IsInitialized() const override { return _platform.IsInitialized(); }

    void SendEvent(const std::string& eventId, const std::optional<EventData>& args) override {
        // An event sent before the platform is ready is dropped, not queued.
        if (!IsInitialized()) {
            return;
        }
        try {
            // Absent arguments stay absent and do not become an empty set. The conversion stands
            // inside the try as well, so a std::exception from either step is logged and does not
            // reach the caller.
            _sdk.LogEvent(eventId, args ? std::optional(ParametersOf(*args)) : std::nullopt);
        } catch (const std::exception& error) {
            Log::Error("AppPlatform send event error {}", error.what());
        }
    }

private:
    // Builds a new set under the same keys and leaves the caller's untouched. std::visit picks the
    // AsParameter overload by the type that each value holds at the time.
    static EventData ParametersOf(const EventData& args) {
        EventData parameters;
        for (const auto& [key, value] : args.Entries()) {
            parameters.Add(key, std::visit(AsParameter(), value));
        }
        return parameters;
    }

    IAppPlatformService& _platform;
    IAppPlatformSdk& _sdk;
};

} // namespace

void BindAnalyticProviders(Container& container) {
    container.Bind<IAnalyticProvider, BrawnekAnalyticProvider>();
    container.Bind<IAppPlatformAnalyticService, AppPlatformAnalyticService>();
}

} // namespace korvath
