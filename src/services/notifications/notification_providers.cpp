/*
 * Logs each planned reminder under a running number that CancelAll sets back to 1, so a number
 * identifies a reminder only within one plan.
 */
#include "services/notifications/notification_providers.h"

#include "engine/core/log.h"

namespace korvath {

void AndroidNotificationProvider::Schedule(DateTime time, const std::string& content,
                                           const std::string& tittle, const std::string& key) {
    Log::Info("Notification {} ({}) is planned for {}: {} {}", _notificationId++, key,
              time.ToString(), tittle, content);
}

} // namespace korvath
