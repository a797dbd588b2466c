/*
 * Counts the starts of the game in the preferences, and gives the settings structs the field names
 * by which reflection knows them.
 */
#include "services/sdk/services_settings.h"

#include "engine/preferences/preferences.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

constexpr std::string_view sessionCountKey = "SessionCount";

} // namespace

// Stores the new count at once, so a second counter made in the same run counts another start. A
// stored 4 gives Count 5 and leaves 5 behind.
SessionCounter::SessionCounter()
    : _count(std::int64_t{Preferences::Current().GetInt(sessionCountKey)} + 1) {
    Preferences::Current().SetInt(sessionCountKey, static_cast<int>(_count));
}

KORVATH_DESCRIBE(PlaceholderAdSettings) {
    type.Field("loadSeconds", &Self::loadSeconds)
        .Field("interstitialSeconds", &Self::interstitialSeconds)
        .Field("rewardedSeconds", &Self::rewardedSeconds)
        .Field("unitsWithNoFill", &Self::unitsWithNoFill)
        .Field("failsToDisplay", &Self::failsToDisplay);
}

KORVATH_DESCRIBE(ServicesSettings) {
    type.Field("isOnline", &Self::isOnline)
        .Field("BuildLoadRemoteData", &Self::BuildLoadRemoteData)
        .Field("remoteConfigUrl", &Self::remoteConfigUrl)
        .Field("ads", &Self::ads);
}

} // namespace korvath
