#pragma once

#include "engine/core/date_time.h"

namespace korvath {

enum class DayType { None, Default, DayInARow, DaiInARowFail };

/// Counts the days on which the game was started. A day is a whole 24 hours since the previous
/// start, not a date; the count is brought up to date once in each run. All times are local.
class DailyVisit {
public:
    /// Records the very first start, and counts this one.
    static void SessionStarted();
    static DayType CurrentDayType();

    static int NumberDaysVisited();
    static void SetNumberDaysVisited(int days);
    static int NumberDaysVisitedInARow();
    static void SetNumberDaysVisitedInARow(int days);
    static int NumberDaysSinceTheFirstLaunch();

    /// Both are the present moment until they have been stored.
    static DateTime FirstVisitDate();
    static DateTime LastVisitDate();
    static void SetFirstVisitDate(DateTime date);
    static void SetLastVisitDate(DateTime date);
};

} // namespace korvath
