#pragma once

#include "utility/callbacks/method_callback.h"
#include "utility/localization/localized_frase.h"

namespace korvath {

struct Notification {
    SerializedCondition IsNeedEvent;

    /// False when there is no condition.
    bool IsNeedToSchedule() const { return IsNeedEvent && IsNeedEvent.Invoke(); }
};

/// A reminder's texts. Each title goes with the message at the same index.
struct NotificationContainer {
    AssetRef<Notification> notification;
    std::vector<FraseRef> titles;
    std::vector<FraseRef> frases;

    bool IsNeeded() const { return notification && notification->IsNeedToSchedule(); }
    /// One of the messages at random; null when the reminder is not needed.
    const LocalizedFrase* GetContent() const;
    /// Null when that message has none.
    const LocalizedFrase* GetTitleForNotification(const LocalizedFrase* message) const;
};

struct NotificationWithTime : NotificationContainer {
    DateAndTime scheduleTime;
};

struct NotificationDay {
    int dayNumber = 0;                             ///< 0 is later today.
    std::vector<NotificationContainer> containers; ///< The first that is needed is used.
};

struct NotificationDatabse {
    std::vector<NotificationDay> notificationDays;
};

} // namespace korvath
