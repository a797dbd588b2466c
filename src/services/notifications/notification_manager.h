#pragma once

#include "services/notifications/notification_database.h"
#include "services/notifications/notification_providers.h"
#include "utility/scenes/singletone.h"

namespace korvath {

/// Plans reminders that have times of their own.
class INotificationSender : public Component {
public:
    virtual void TryRegisterNotifications(INotificationProvider& provider) = 0;
};

class NotificationsSender final : public INotificationSender {
public:
    std::vector<NotificationWithTime> notifications;

    void TryRegisterNotifications(INotificationProvider& provider) override;
};

/// Where a tap on a reminder would arrive. None is posted, so it has nothing to handle.
class NotificationHandler final : public Component {};

/// Plans reminders for the days ahead, afresh at every start and every return to the lobby.
class NotificationManager final : public Singletone<NotificationManager> {
public:
    Vec2 allowTimeSpace{10.0f, 22.0f}; ///< Local hours, from the first up to the second.
    int zeroDayScheduleHour = 3;       ///< Hours until a reminder on the same day.
    int defaultScheduleHour = 19;      ///< The hour to use when it is not an allowed one now.
    Handle<INotificationSender> sender;
    AssetRef<NotificationDatabse> db;

    /// Plans again, if there is a manager.
    static void Restart();
    /// The player's setting. On at first.
    static bool AllowSendNotifications();
    void SetAllowSendNotifications(bool allow);

    INotificationProvider& Provider();
    void SetProvider(std::unique_ptr<INotificationProvider> provider) {
        _provider = std::move(provider);
    }

    void UpdateAllNotification();
    void RegitserNotification(int day, const LocalizedFrase* tittleFrase,
                              const LocalizedFrase* contentFrase);
    bool IsAllowableTime(DateTime time) const;

private:
    void OnCreate() override;
    void OnStart() override { UpdateAllNotification(); }
    const LocalizedFrase* PickMessage(const NotificationContainer& container) const;
    std::optional<DateTime> TimeForDay(int day) const;

    std::unique_ptr<INotificationProvider> _provider;
    /// Later days try not to repeat it.
    std::string _day1Frase;
};

} // namespace korvath
