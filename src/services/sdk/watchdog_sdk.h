#pragma once

#include "engine/core/subscription.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace korvath {

class IWatchdogCallback {
public:
    virtual ~IWatchdogCallback() = default;
    /// Called on the watchdog's thread, once for each stall.
    virtual void onAppNotResponding(const std::string& message, const std::string& stackTrace) = 0;
    virtual void onAppPause() = 0;
    virtual void onAppResume() = 0;
};

/// Notices when the game stops running frames.
class IWatchdogSdk {
public:
    virtual ~IWatchdogSdk() = default;
    /// `callback` must live until Stop has returned.
    virtual void StartANRWatchDog(int timeoutMs, IWatchdogCallback& callback) = 0;
    virtual void Stop() = 0;
    /// Ends the process at once. Any thread may call it.
    virtual void KillApp() = 0;
};

/// A thread that expects a beat from every frame, except while the game is in the background.
class HeartbeatWatchdogSdk : public IWatchdogSdk {
public:
    void StartANRWatchDog(int timeoutMs, IWatchdogCallback& callback) override;
    void Stop() override;
    void KillApp() override;

private:
    void Beat();
    void SetPaused(bool paused);
    void Watch(std::stop_token stop, std::chrono::milliseconds timeout,
               IWatchdogCallback& callback);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::int64_t _beats = 0;
    std::int64_t _frame = 0;
    bool _isPaused = false;
    Subscriptions _subscriptions;
    std::jthread _thread;
};

} // namespace korvath
