/*
 * Cancels the current plan and builds a new one from two sources: the sender's reminders, which
 * have their own times, and the database's days, where the first needed container supplies the
 * texts. Both end in the provider, which is created on first use unless one was set. Planning runs
 * at start, on Restart and when the player's setting changes.
 */
#include "services/notifications/notification_manager.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

constexpr std::string_view allowKey = "AllowSendNotifications";

} // namespace

void NotificationsSender::TryRegisterNotifications(INotificationProvider& provider) {
    if (!NotificationManager::AllowSendNotifications()) {
        return;
    }
    for (const NotificationWithTime& entry : notifications) {
        // An entry without a time draws no message, and one that lacks either text is skipped
        // below.
        const LocalizedFrase* message = entry.scheduleTime ? entry.GetContent() : nullptr;
        const LocalizedFrase* title = entry.GetTitleForNotification(message);
        if (message && title) {
            provider.Schedule(entry.scheduleTime.Invoke(), message->Value(), title->Value(),
                              title->fraseKey);
        }
    }
}

void NotificationManager::Restart() {
    if (const Handle<NotificationManager> manager = Instance()) {
        manager->UpdateAllNotification();
    }
}

bool NotificationManager::AllowSendNotifications() {
    return PlainPreferences::GetBool(allowKey, true);
}

void NotificationManager::SetAllowSendNotifications(bool allow) {
    PlainPreferences::SetBool(allowKey, allow);
    UpdateAllNotification();
}

INotificationProvider& NotificationManager::Provider() {
    if (!_provider) {
        _provider = std::make_unique<AndroidNotificationProvider>();
    }
    return *_provider;
}

void NotificationManager::OnCreate() {
    Object().SetSurvivesSceneLoad(true);
    // Initialises whichever provider is held now. SetProvider does not call Init on one handed
    // over later.
    Provider().Init();
}

void NotificationManager::UpdateAllNotification() {
    // Comes before the setting is checked, so that turning reminders off also cancels those
    // already planned.
    Provider().CancelAll();
    if (!AllowSendNotifications()) {
        return;
    }
    if (sender) {
        sender->TryRegisterNotifications(Provider());
    }
    // Forgets the previous plan's text, which would otherwise steer the new draws.
    _day1Frase.clear();
    if (!db) {
        return;
    }
    for (const NotificationDay& day : db->notificationDays) {
        const auto container =
            std::ranges::find_if(day.containers, &NotificationContainer::IsNeeded);
        if (container != day.containers.end()) {
            const LocalizedFrase* message = PickMessage(*container);
            RegitserNotification(day.dayNumber, container->GetTitleForNotification(message),
                                 message);
        }
    }
}

// Draws again while the text equals that of day 1, up to six draws in all, so a container with
// only that phrase still returns it. Each draw asks the reminder's condition again and may give
// null, which ends the loop.
const LocalizedFrase*
NotificationManager::PickMessage(const NotificationContainer& container) const {
    constexpr int mostDraws = 6;
    const LocalizedFrase* message = container.GetContent();
    for (int draws = 1; draws < mostDraws && message && message->Value() == _day1Frase; ++draws) {
        message = container.GetContent();
    }
    return message;
}

void NotificationManager::RegitserNotification(int day, const LocalizedFrase* tittleFrase,
                                               const LocalizedFrase* contentFrase) {
    if (!AllowSendNotifications() || !tittleFrase || !contentFrase) {
        return;
    }
    // Only days handled after day 1 can avoid its text, so the order of days in the database
    // matters.
    if (day == 1) {
        _day1Frase = contentFrase->Value();
    }
    if (const std::optional<DateTime> time = TimeForDay(day)) {
        Provider().Schedule(*time, contentFrase->Value(), tittleFrase->Value(),
                            tittleFrase->fraseKey);
    }
}

// With the default hours, at 12:30 day 0 gives 15:30 and day 2 gives 12:30 two days on. Day 0
// gives nothing at 20:00, since 23:00 is not allowed, nor at 08:00, though 11:00 would be. At
// 23:40, day 1 gives tomorrow's 23:40 less 4 hours and 40 minutes: 19:00.
std::optional<DateTime> NotificationManager::TimeForDay(int day) const {
    const DateTime now = Time::LocalNow();
    if (day == 0) {
        const DateTime later = now + TimeSpan::FromHours(zeroDayScheduleHour);
        return IsAllowableTime(now) && IsAllowableTime(later) ? std::optional(later) : std::nullopt;
    }
    const DateTime sameTime = now + TimeSpan::FromDays(day);
    if (IsAllowableTime(now)) {
        return sameTime;
    }
    return sameTime + TimeSpan::FromHours(defaultScheduleHour - now.Hour()) -
           TimeSpan::FromMinutes(now.Minute());
}

bool NotificationManager::IsAllowableTime(DateTime time) const {
    const auto hour = static_cast<float>(time.Hour());
    // The upper hour is excluded: with 22, 21:59 passes and 22:00 does not. A range that crosses
    // midnight matches no hour.
    return hour >= allowTimeSpace.x && hour < allowTimeSpace.y;
}

KORVATH_DESCRIBE(NotificationsSender) {
    type.Field("notifications", &Self::notifications);
}

KORVATH_DESCRIBE(NotificationHandler) {}

KORVATH_DESCRIBE(NotificationManager) {
    type.Field("allowTimeSpace", &Self::allowTimeSpace)
        .Field("zeroDayScheduleHour", &Self::zeroDayScheduleHour)
        .Field("defaultScheduleHour", &Self::defaultScheduleHour)
        .Field("sender", &Self::sender)
        .Field("db", &Self::db);
}

} // namespace korvath
