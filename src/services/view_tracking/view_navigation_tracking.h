#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace korvath {

/// Keeps the name of the window on top, for diagnostics. A name that is not known yet reads "None".
/// The names may be read from any thread.
class IViewNavigationTrackingService {
public:
    virtual ~IViewNavigationTrackingService() = default;

    /// The window on top; with none open, the one that was last.
    virtual std::string CurrentViewName() const = 0;
    virtual std::string PreviousViewName() const = 0;
    /// Both throw for an empty name. Hiding a window that is not on top changes nothing.
    virtual void ShowView(const std::string& viewName) = 0;
    virtual void HideView(const std::string& viewName) = 0;
};

class IViewInfoProvider {
public:
    virtual ~IViewInfoProvider() = default;

    virtual std::string GetCurrentViewName() const = 0;
    virtual std::string GetPreviousViewName() const = 0;
};

class ViewNavigationTrackingService final : public IViewNavigationTrackingService {
public:
    std::string CurrentViewName() const override;
    std::string PreviousViewName() const override;
    void ShowView(const std::string& viewName) override;
    void HideView(const std::string& viewName) override;

private:
    const std::string& Current() const {
        return _viewNames.empty() ? _lastViewName : _viewNames.back();
    }

    mutable std::mutex _mutex;
    std::vector<std::string> _viewNames;
    std::string _lastViewName = "None";
    std::string _previousViewName = "None";
};

class ViewInfoProvider final : public IViewInfoProvider {
public:
    explicit ViewInfoProvider(IViewNavigationTrackingService& tracking) : _tracking(tracking) {}

    std::string GetCurrentViewName() const override { return _tracking.CurrentViewName(); }
    std::string GetPreviousViewName() const override { return _tracking.PreviousViewName(); }

private:
    IViewNavigationTrackingService& _tracking;
};

} // namespace korvath
