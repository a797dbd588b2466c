/*
 * Counts visits in stored preferences, with the dates kept plain and the counts encrypted.
 * CurrentDayType does the counting once per run and caches its answer; the count getters call it
 * first, so reading a count also brings it up to date.
 */
#include "utility/storage/daily_visit.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/preferences/preferences.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

constexpr std::string_view FirstVisitKey = "firstVisit";
constexpr std::string_view LastVisitKey = "lastVisit";
constexpr std::string_view DaysVisitedKey = "numberDaysVisited";
constexpr std::string_view DaysInARowKey = "numberDaysVisitedInARow";

// None means that this run has not been classified yet.
struct Today {
    DayType type = DayType::None;
};

} // namespace

void DailyVisit::SessionStarted() {
    if (!Preferences::Current().HasKey(FirstVisitKey)) {
        SetFirstVisitDate(Time::LocalNow());
    }
    CurrentDayType();
}

DayType DailyVisit::CurrentDayType() {
    DayType& type = Engine::Get<Today>().type;
    if (type != DayType::None) {
        return type;
    }
    // Leaving None at once lets the count getters used below, which call this method again, return
    // immediately instead of classifying a second time.
    type = DayType::Default;
    // This check and the day difference must come before SetLastVisitDate, which creates the key
    // and would bring the difference down to about 0.
    const bool isFirstVisit = !Preferences::Current().HasKey(LastVisitKey);
    const int days = (Time::LocalNow() - LastVisitDate()).Days();
    SetLastVisitDate(Time::LocalNow());

    if (isFirstVisit) {
        SetNumberDaysVisited(1);
        SetNumberDaysVisitedInARow(0);
    } else if (days >= 1) {
        // A start 30 hours after the last gives 1 and extends the run of days; 50 hours gives 2
        // and restarts it at 1. After 20 hours the result is 0: no count changes, though the last
        // visit has moved.
        type = days == 1 ? DayType::DayInARow : DayType::DaiInARowFail;
        SetNumberDaysVisited(NumberDaysVisited() + 1);
        SetNumberDaysVisitedInARow(days == 1 ? NumberDaysVisitedInARow() + 1 : 1);
    }
    return type;
}

int DailyVisit::NumberDaysVisited() {
    CurrentDayType();
    return EncryptedPreferences::GetInt(DaysVisitedKey, 0);
}

void DailyVisit::SetNumberDaysVisited(int days) {
    EncryptedPreferences::SetInt(DaysVisitedKey, days);
}

int DailyVisit::NumberDaysVisitedInARow() {
    CurrentDayType();
    return EncryptedPreferences::GetInt(DaysInARowKey, 1);
}

void DailyVisit::SetNumberDaysVisitedInARow(int days) {
    EncryptedPreferences::SetInt(DaysInARowKey, days);
}

int DailyVisit::NumberDaysSinceTheFirstLaunch() {
    // Moves the last visit to this run first, so that the difference reaches up to the present run
    // and not the previous one.
    CurrentDayType();
    return (LastVisitDate() - FirstVisitDate()).Days();
}

DateTime DailyVisit::FirstVisitDate() {
    return PlainPreferences::GetDateTime(FirstVisitKey, Time::LocalNow());
}

DateTime DailyVisit::LastVisitDate() {
    return PlainPreferences::GetDateTime(LastVisitKey, Time::LocalNow());
}

void DailyVisit::SetFirstVisitDate(DateTime date) {
    // The local kind writes the zone offset into the text, which tells GetDateTime to return local
    // time.
    PlainPreferences::SetDateTime(FirstVisitKey, date, DateTimeKind::Local);
}

void DailyVisit::SetLastVisitDate(DateTime date) {
    PlainPreferences::SetDateTime(LastVisitKey, date, DateTimeKind::Local);
}

} // namespace korvath
