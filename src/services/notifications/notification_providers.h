#pragma once

#include "engine/core/date_time.h"

namespace korvath {

/// Hands planned reminders to the platform. None of ours posts anything.
class INotificationProvider {
public:
    virtual ~INotificationProvider() = default;

    virtual void Init() = 0;
    virtual void CancelAll() = 0;
    /// `time` is local, and `key` is the key of the title's phrase.
    virtual void Schedule(DateTime time, const std::string& content, const std::string& tittle,
                          const std::string& key) = 0;
};

/// Numbers the reminders, and logs them.
class AndroidNotificationProvider final : public INotificationProvider {
public:
    void Init() override { CancelAll(); }
    void CancelAll() override { _notificationId = 1; }
    void Schedule(DateTime time, const std::string& content, const std::string& tittle,
                  const std::string& key) override;

private:
    int _notificationId = 1;
};

/// For a platform without reminders.
class DesktopNotificationProvider : public INotificationProvider {
public:
    void Init() override {}
    void CancelAll() override {}
    void Schedule(DateTime, const std::string&, const std::string&, const std::string&) override {}
};

class IosNotificationProvider final : public DesktopNotificationProvider {};

} // namespace korvath
