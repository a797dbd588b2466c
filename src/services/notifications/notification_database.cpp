/*
 * Picks a reminder's message at random and finds its title by position. The title lookup expects
 * the pointer that GetContent returned from the same container.
 */
#include "services/notifications/notification_database.h"

#include "engine/core/random.h"
#include "engine/reflection/describe.h"

namespace korvath {

const LocalizedFrase* NotificationContainer::GetContent() const {
    // The empty check comes before the draw, so an index is never asked for among no messages.
    return IsNeeded() && !frases.empty() ? frases[Random::Cosmetic().Index(frases.size())].Get()
                                         : nullptr;
}

const LocalizedFrase*
NotificationContainer::GetTitleForNotification(const LocalizedFrase* message) const {
    // Compares pointers, not text. A phrase listed twice takes the title of its first position;
    // with three messages and two titles, the third message has no title.
    const auto found = std::ranges::find(frases, message, &FraseRef::Get);
    const auto index = static_cast<std::size_t>(found - frases.begin());
    return found != frases.end() && index < titles.size() ? titles[index].Get() : nullptr;
}

KORVATH_DESCRIBE(Notification) {
    type.Field("IsNeedEvent", &Self::IsNeedEvent);
}

KORVATH_DESCRIBE(NotificationContainer) {
    type.Field("notification", &Self::notification)
        .Field("titles", &Self::titles)
        .Field("frases", &Self::frases);
}

KORVATH_DESCRIBE(NotificationWithTime) {
    type.Field("scheduleTime", &Self::scheduleTime);
}

KORVATH_DESCRIBE(NotificationDay) {
    type.Field("dayNumber", &Self::dayNumber).Field("containers", &Self::containers);
}

KORVATH_DESCRIBE(NotificationDatabse) {
    type.Field("notificationDays", &Self::notificationDays);
}

} // namespace korvath
