/*
 * Gives each reportable moment its event name and keys, then hands it to the sending methods of
 * Analytics. Most moments become one general event; some, such as level results and ad views, also
 * or only become an attribution product event, often with other keys or units for the same fact. A
 * Report holds both forms while they are built. Methods that need the level, a token or the
 * inventory look for a started hub first, and the others leave that check to the sending code.
 */
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/platform/device.h"
#include "engine/reflection/enums.h"
#include "metagame/configuration/platform_configuration.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/core/lookup.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/stats_providers.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_hub.h"
#include "services/performance/frame_rate_monitor.h"
#include "services/timing/running_time_logger.h"

namespace korvath {

// The vocabulary: the names and keys here are what the back ends' reports are built on.

KORVATH_ENUM(InternalStats, SplashScreen, Play, Shop, SkillsShop, NextButton, LobbyLoaded);

namespace {

// A missing text becomes a default EventValue, so callers can list the key either way. A text that
// is present but empty is still passed on as text.
EventValue TextOrNone(const std::optional<std::string>& text) {
    return text ? EventValue(*text) : EventValue();
}

const char* AdType(bool isRewarded) {
    return isRewarded ? "Rewarded" : "Interstitial";
}

// A ratio of 0.125 gives 12.5 and ends at 12, while 0.375 gives 37.5 and ends at 38, since halves
// go to the even number.
int Percent(float ratio) {
    return RoundHalfEvenToInt(ratio * 100.0f);
}

// Null in two cases: no hub has been started, or the provider has no roster, as with
// MockAnalyticProvider. Callers must check before using it.
ICharactersProvider* Roster() {
    const AnalyticsHub* hub = AnalyticsHub::Instance();
    return hub ? hub->provider.CharactersProvider() : nullptr;
}

/// The two forms of one report.
struct Report {
    // Sent with the default statistic added.
    EventData general;
    // Sent to attribution with the product context added.
    EventData product;
};

// All stages of a level share the general event "LevelPlay" and are told apart by Action, while
// attribution gets a separate name for each stage. Whatever belongs to one stage only comes in
// through `extra`.
void SendLevelReport(const char* action, const char* productName, const std::string& levelScheme,
                     int attempt, const Report& extra) {
    // With no roster or no selected hero the report is still sent, with an empty id and level 0.
    const CharacterInfo hero = Roster() ? Roster()->SelectedCharacter() : nullptr;
    const std::string heroId = hero ? hero->Id().ToString() : "";
    EventData general{{"Action", action},
                      {"SelectedCharacter", heroId},
                      {"SelectedCharacterLevel", hero ? hero->CurrentLevel().Value() : 0},
                      {"LevelScheme", levelScheme},
                      {"Attempt", attempt}};
    // The hero's level goes into the general form only.
    EventData product{
        {"LevelScheme", levelScheme}, {"SelectedCharacter", heroId}, {"Attempt", attempt}};
    Analytics::SendEvent("LevelPlay", general.Add(extra.general));
    Analytics::AttributionProductEvent(productName, product.Add(extra.product));
}

// Both forms start from the same duration and frame rate and differ in the precision of the slow
// frame ratio. A ratio of 0.1234 becomes 0.123 in the general form and 12, a whole percentage, in
// the product form.
Report LevelEnd(int duration, const PerformanceTrackingData& performance) {
    const EventData common{{"Duration", duration}, {"AverageFps", performance.AverageFps}};
    Report report{common, common};
    report.general.Add("SlowFrameRatio",
                       RoundHalfEvenToInt(double{performance.SlowFrameRatio} * 1000.0) / 1000.0);
    report.product.Add("SlowFrameRatio", Percent(performance.SlowFrameRatio));
    return report;
}

// The same placement is called "Screen" in the general form and "Placement" in the product form.
// Each form extends its own copy of the common part, so a caller can add to one without touching
// the other.
Report AdWatch(const std::string& adUnitId, const std::string& placement, bool isRewarded) {
    const EventData common{{"AdUnitId", adUnitId}, {"Type", AdType(isRewarded)}};
    return {EventData(common).Add("Screen", placement),
            EventData(common).Add("Placement", placement)};
}

// For moments that have the same name in both vocabularies. Where the names differ, the two sends
// are written out separately.
void Send(const char* name, const Report& report) {
    Analytics::SendEvent(name, report.general);
    Analytics::AttributionProductEvent(name, report.product);
}

} // namespace

void Analytics::GameLoaded() {
    // The clock is read once, so both forms report the same duration.
    const EventData data{{"Duration", RunningTimeLogger::RealtimeSinceStartupMs()}};
    Send("GameLoaded", {data, data});
}

void Analytics::GameLoadedProfiling() {
    // All marks go out in one event, with the mark's name as the key. A mark recorded after this
    // call is not part of it.
    EventData marks;
    for (const auto& [key, milliseconds] : RunningTimeLogger::GetEvents()) {
        marks.Add(key, milliseconds);
    }
    SendEvent("GameLoadedProfiling", marks);
}

void Analytics::RemoteConfigFetchCompleted(bool isSuccess, int duration,
                                           const std::optional<std::string>& failureReason) {
    SendEvent("RemoteConfigFetchCompleted", {{"IsSuccess", isSuccess},
                                             {"Duration", duration},
                                             {"FailureReason", TextOrNone(failureReason)}});
}

// Sends the hardware figures. The score itself is not listed because CreateBaseEventData adds it
// to every general event as PerformanceScore.
void Analytics::DeviceScoreCalculated() {
    const Device& device = Engine::Get<Device>();
    SendEvent("DeviceScoreCalculated", {{"GraphicsMemorySize", device.graphicsMemoryMegabytes},
                                        {"ProcessorCount", device.processorCount},
                                        {"ProcessorFrequency", device.processorMegahertz},
                                        {"SystemMemorySize", device.systemMemoryMegabytes},
                                        {"GraphicsShaderLevel", device.graphicsShaderLevel},
                                        {"DeviceModel", device.model}});
}

// SendEvent here is the snapshot's own, so the report uses the statistic captured earlier and does
// not look up the hub. That lets a thread other than the game's send it.
void AnalyticsSnapshot::ANRReport(const std::string& screen,
                                  const std::string& previousScreen) const {
    SendEvent("ANRReport", {{"Screen", screen}, {"PreviousScreen", previousScreen}});
}

// Takes its snapshot at the moment of the call and so reads the game's state on the calling
// thread. Code that must not do that should keep a snapshot and call ANRReport on it.
void Analytics::ANRReport(const std::string& screen, const std::string& previousScreen) {
    TakeSnapshot().ANRReport(screen, previousScreen);
}

// Has a token of its own, so it goes out directly, without the name and JSON wrapping of product
// events. The hub is needed here to get that token.
void Analytics::ControlGroupEvent() {
    if (const AnalyticsHub* hub = AnalyticsHub::Instance()) {
        AttributionEvent(hub->tokens.ControlGroupEventToken());
    }
}

// Level 3 still counts; from level 4 on, the step is neither counted nor sent.
void Analytics::Funnel(InternalStats step) {
    constexpr int lastFunnelLevel = 3;
    const AnalyticsHub* hub = AnalyticsHub::Instance();
    if (!hub || hub->provider.CurrentLevelNumber() > lastFunnelLevel) {
        return;
    }
    const std::string name = EnumName(step);
    // The counter must go up before it is read below, so that the number includes this step. At
    // level 2, with the counter of Play now at 1, the action reads "2_1_Play".
    hub->internalStats.IncrementStatValue(name);
    SendEvent("StartFunnel",
              {{"Action", fmt::format("{}_{}_{}", hub->provider.CurrentLevelNumber(),
                                      hub->internalStats.GetStatValue(name), name)}});
}

void Analytics::FpsTrack(const std::string& screen) {
    const FrameRateMonitor& monitor = Engine::Get<FrameRateMonitor>();
    // The fraction is cut off before rounding to tens, which matters near a half: 25.9 becomes 25
    // and then 20, not 30. The result is sent as text, not as a number.
    const auto text = [](float fps) { return std::to_string(RoundFPS(TruncateToInt(fps))); };
    SendEvent("FPSTrack", {{"Average", text(monitor.AverageFps())},
                           {"Min", text(monitor.MinFps())},
                           {"Max", text(monitor.MaxFps())},
                           {"Screen", screen}});
}

void Analytics::LevelStarted(const std::string& levelScheme, int attempt) {
    SendLevelReport("Start", "LevelStarted", levelScheme, attempt, {});
}

void Analytics::LevelCompleted(const std::string& levelScheme, int attempt, int duration,
                               const PerformanceTrackingData& performance) {
    SendLevelReport("Complete", "LevelCompleted", levelScheme, attempt,
                    LevelEnd(duration, performance));
}

void Analytics::LevelFailed(const std::string& levelScheme, int attempt, int duration,
                            const PerformanceTrackingData& performance, float progress) {
    // Progress is added to both forms before sending: 0.375 stays a fraction in the general form
    // and becomes 38 in the product form.
    Report report = LevelEnd(duration, performance);
    report.general.Add("Progress", progress);
    report.product.Add("Progress", Percent(progress));
    SendLevelReport("Fail", "LevelFailed", levelScheme, attempt, report);
}

// The level is part of the event name, so the list also limits how many names exist: 50 sends
// "LevelPassed50", while 60 sends nothing. A new milestone has to be added here.
void Analytics::LevelPassed(int level) {
    if (Contains(std::vector{10, 20, 30, 40, 50, 75, 100}, level)) {
        SendEvent(fmt::format("LevelPassed{}", level));
    }
}

// A general event only; attribution hears about an ad from AdWatchTriggered onwards.
void Analytics::AdLoaded(const std::string& adUnitId, bool isRewarded, const std::string& adNetwork,
                         int waterfallIndex, std::int64_t duration, const std::string& raw,
                         int adsStartedCount) {
    SendEvent("AdLoaded", {{"AdUnitId", adUnitId},
                           {"Type", AdType(isRewarded)},
                           {"AdNetwork", adNetwork},
                           {"WaterfallIndex", waterfallIndex},
                           {"Duration", duration},
                           {"Raw", raw},
                           {"AdsStartedCount", adsStartedCount}});
}

// The failing counterpart of AdLoaded: it carries an error code, and no ad network.
void Analytics::AdLoadFailed(const std::string& adUnitId, bool isRewarded, int waterfallIndex,
                             std::int64_t duration, const std::string& errorCode,
                             const std::string& raw) {
    SendEvent("AdLoadFailed", {{"AdUnitId", adUnitId},
                               {"Type", AdType(isRewarded)},
                               {"ErrorCode", errorCode},
                               {"WaterfallIndex", waterfallIndex},
                               {"Duration", duration},
                               {"Raw", raw}});
}

// Reports the answer of one network, while AdLoaded and AdLoadFailed report the outcome of a load.
// ErrorCode is optional here and required in AdLoadFailed.
void Analytics::AdNetworkResponded(const std::string& adUnitId, int waterfallIndex,
                                   const std::string& adNetwork, const std::string& status,
                                   std::int64_t duration,
                                   const std::optional<std::string>& errorCode) {
    SendEvent("AdNetworkResponded", {{"AdUnitId", adUnitId},
                                     {"WaterfallIndex", waterfallIndex},
                                     {"AdNetwork", adNetwork},
                                     {"Status", status},
                                     {"Duration", duration},
                                     {"ErrorCode", TextOrNone(errorCode)}});
}

// There is no ad unit id at this stage, so the AdWatch helper does not fit. The forms are written
// out by hand and keep its split between "Screen" and "Placement".
void Analytics::AdWatchTriggered(const std::string& placement, bool isRewarded, bool isAdReady) {
    SendEvent("AdWatchTriggered",
              {{"Type", AdType(isRewarded)}, {"Screen", placement}, {"IsAdReady", isAdReady}});
    AttributionProductEvent(
        "AdWatchTriggered",
        {{"Type", AdType(isRewarded)}, {"Placement", placement}, {"IsAdReady", isAdReady}});
}

void Analytics::AdWatchStarted(const std::string& adUnitId, const std::string& placement,
                               bool isRewarded) {
    Send("AdWatchStarted", AdWatch(adUnitId, placement, isRewarded));
}

void Analytics::AdWatched(const std::string& adUnitId, const std::string& placement,
                          bool isRewarded) {
    Send("AdWatched", AdWatch(adUnitId, placement, isRewarded));
}

void Analytics::AdWatchFailed(const std::string& adUnitId, const std::string& placement,
                              bool isRewarded, const std::string& reason) {
    Report report = AdWatch(adUnitId, placement, isRewarded);
    // The two forms spell this key differently, in lower case here and with a capital below.
    // Reports are built on the keys, so each spelling is part of its form.
    report.general.Add("reason", reason);
    report.product.Add("Reason", reason);
    Send("AdWatchFailed", report);
}

// Attribution only: the general half of the report is built and dropped.
void Analytics::AdWatchPaid(const std::string& adUnitId, const std::string& placement,
                            bool isRewarded) {
    AttributionProductEvent("AdWatchPaid", AdWatch(adUnitId, placement, isRewarded).product);
}

// Counts nothing itself; the caller decides when the condition is met and must call it just once,
// because each call sends both events.
void Analytics::Watched10RewardedAdsInFirstDay() {
    if (const AnalyticsHub* hub = AnalyticsHub::Instance()) {
        SendEvent("Watched10RewardedInFirstDay");
        AttributionEvent(hub->tokens.Watched10RewardedInFirstDayEventToken());
    }
}

// The two back ends know this under different names and keys. The hero's id goes to attribution
// only.
void Analytics::SkillPurchase(const std::string& characterId, const std::string& skillName,
                              int totalCount) {
    SendEvent("SkillPurchase", {{"SkillName", skillName}, {"Count", totalCount}});
    AttributionProductEvent(
        "SkillUnlocked",
        {{"Hero", characterId}, {"Skill", skillName}, {"OpenedSkillsAmount", totalCount}});
}

void Analytics::CharacterUnlock(const std::string& characterId, const std::string& sequenceId) {
    // Without a roster there is nothing to count, so neither event is sent. SendLevelReport, by
    // contrast, still sends when the hero is missing.
    if (!Roster()) {
        return;
    }
    // Counts the heroes obtained at this moment, so the new one is included only if it was marked
    // as obtained before the call.
    const auto count = static_cast<int>(
        std::ranges::count_if(Roster()->AllCharacters(), &ICharacterProgressInfo::IsObtained));
    // The roster was reached through the hub, so Instance() is not null here.
    const int level = AnalyticsHub::Instance()->provider.CurrentLevelNumber();
    SendEvent("CharacterUnlock", {{"CharacterName", characterId},
                                  {"CurrentLevel", level},
                                  {"UnlockedCharactersCount", count},
                                  {"SequenceId", sequenceId}});
    AttributionProductEvent(
        "HeroUnlocked",
        {{"Hero", characterId}, {"SequenceId", sequenceId}, {"UnlockedHeroesAmount", count}});
}

void Analytics::CollectResource(const IResource& resource, const std::string& reason) {
    ResourceMovement(resource, resource.Amount(), reason);
}

// Spending is a movement with a negative amount: a resource of 50 is reported as -50. Pass the
// positive amount, since the sign is added here.
void Analytics::SpendResource(const IResource& resource, const std::string& reason) {
    ResourceMovement(resource, -resource.Amount(), reason);
}

// Only a ResourcePrice is reported, with one event for each resource in it, so a price of two
// resources sends two. Any other kind of price sends nothing.
void Analytics::SpendResource(const IPrice& price, const std::string& reason) {
    if (const auto* resourcePrice = dynamic_cast<const ResourcePrice*>(&price)) {
        for (const std::shared_ptr<IResource>& resource : resourcePrice->Resources()) {
            SpendResource(*resource, reason);
        }
    }
}

// `amount` is the signed change, and the total is read from the inventory now, which is why the
// movement must already be applied. With 120 held and 50 spent, the event says -50 and 70;
// reported too early, it would say -50 and 120.
void Analytics::ResourceMovement(const IResource& resource, int amount, const std::string& reason) {
    if (const AnalyticsHub* hub = AnalyticsHub::Instance()) {
        SendEvent("ResourceMovement", {{"ResourceType", resource.ToString()},
                                       {"Amount", amount},
                                       {"TotalAmount", hub->inventory.GetResourceAmount(resource)},
                                       {"CurrentLevel", hub->provider.CurrentLevelNumber()},
                                       {"MovementReason", reason}});
    }
}

void Analytics::DebugPanelVisibilityChanged(bool isVisible) {
    SendEvent("DebugPanelVisibilityChanged", {{"IsVisible", isVisible}});
}

// Carries no scheme, attempt or hero; those come with LevelStarted.
void Analytics::LevelPlayTriggered() {
    SendEvent("LevelPlayTriggered");
}

void Analytics::LoyalPass() {
    SendEvent("LoyalPass");
}

// Stands apart from the "LevelPlay" reports: it has its own event name and no attempt number, and
// attribution does not get it.
void Analytics::LevelRestarted(const std::string& debugInfo) {
    SendEvent("LevelRestarted", {{"DebugInfo", debugInfo}});
}

void Analytics::AdInitializationStarted() {
    SendEvent("AdInitializationStarted");
}

void Analytics::AdInitialized() {
    SendEvent("AdInitialized");
}

void Analytics::CharacterLevelUp(const std::string& characterName, int level) {
    SendEvent("CharacterLevelUp", {{"CharacterName", characterName}, {"Level", level}});
}

// The index is sent as given, so the caller decides whether counting starts at 0 or 1.
void Analytics::DailyRewardGot(const std::string& sequenceId, int rewardIndex) {
    SendEvent("DailyRewardGot", {{"SequenceId", sequenceId}, {"RewardIndex", rewardIndex}});
}

// The cost is plain text and moves no resource in the reports. A chest paid for with resources
// needs a SpendResource call as well.
void Analytics::ChestOpened(const std::string& type, const std::string& cost) {
    SendEvent("ChestOpened", {{"Type", type}, {"Cost", cost}});
}

// The action comes first here and second in Offer. Both parameters are strings, so the compiler
// does not notice a swap.
void Analytics::TrySkill(const std::string& action, const std::string& skillName) {
    SendEvent("TrySkill", {{"Action", action}, {"SkillName", skillName}});
}

void Analytics::Offer(const std::string& type, const std::string& action) {
    SendEvent("Offer", {{"Action", action}, {"Type", type}});
}

void Analytics::CasesScreen(const std::string& action) {
    SendEvent("CasesScreen", {{"Action", action}});
}

// Uses the same key as CasesScreen; only the event name separates the two windows.
void Analytics::BossCasesScreen(const std::string& action) {
    SendEvent("BossCasesScreen", {{"Action", action}});
}

void Analytics::OpenSkillDetails(const std::string& skillName) {
    SendEvent("OpenSkillDetails", {{"SkillName", skillName}});
}

void Analytics::ActivateTutorialStep(const std::string& tutorialId, int stepIndex) {
    SendEvent("ActivateTutorialStep", {{"TutorialId", tutorialId}, {"StepIndex", stepIndex}});
}

void Analytics::RouletteScreenShown() {
    SendEvent("RouletteScreenShown");
}

// A press and a use are separate events with the same key, and nothing here links them or checks
// their order.
void Analytics::RouletteButtonPressed(int multiplier) {
    SendEvent("RouletteButtonPressed", {{"Multiplier", multiplier}});
}

void Analytics::RouletteUsed(int multiplier) {
    SendEvent("RouletteUsed", {{"Multiplier", multiplier}});
}

void Analytics::RouletteSkipped() {
    SendEvent("RouletteSkipped");
}

void Analytics::AgreementScreenShown() {
    SendEvent("AgreementScreenShown");
}

void Analytics::AgreementSigned() {
    SendEvent("AgreementSigned");
}

// The three agreement events are independent: none checks that an earlier one was sent.
void Analytics::AgreementCommitted() {
    SendEvent("AgreementCommitted");
}

} // namespace korvath
