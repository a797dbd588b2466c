#pragma once

#include "engine/core/handle.h"
#include "engine/reactive/reactive_property.h"

#include <map>
#include <string>
#include <string_view>

namespace korvath {

/// The keys of the badges.
struct VisualNotificationsList {
    static constexpr auto AvailableCharacterSkillsUpgrades =
        "TotalAvailableCharacterSkillsUpgrades";
    static constexpr auto DailyRewardReset = "DailyRewardReset";
    static constexpr auto SubscriptionDailyRewardUpdate = "SubscriptionDailyRewardUpdate";

    /// The key for the skills of one character that can be bought now.
    static std::string SkillsOf(const std::string& characterId) { return characterId + "_skills"; }
};

/// The counts on the badges of buttons, by key, in memory only. A count starts at 0, so it can be
/// listened to before anyone has set it.
class IVisualNotificationsService : public virtual Tracked {
public:
    virtual const ReactiveProperty<int>& GetAmount(const std::string& key) = 0;
    virtual void SetAmount(const std::string& key, int value) = 0;
};

class VisualNotificationsService final : public IVisualNotificationsService {
public:
    const ReactiveProperty<int>& GetAmount(const std::string& key) override {
        return _amounts[key];
    }
    void SetAmount(const std::string& key, int value) override { _amounts[key].SetValue(value); }

private:
    std::map<std::string, ReactiveProperty<int>> _amounts;
};

} // namespace korvath
