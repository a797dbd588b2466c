#pragma once

#include "engine/core/event.h"
#include "engine/debug_panel/debug_option.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace korvath {

class DebugPanelView;

/// The testers' panel of options, which F1 opens: `Engine::Get<DebugPanel>()`. Clicks on it, and
/// what is typed into it, do not reach the game.
class DebugPanel {
public:
    using OptionId = int;

    DebugPanel();
    ~DebugPanel();

    OptionId Add(DebugOption option);
    void Remove(OptionId id) { _options.erase(id); }
    /// Copies, by category and then in their order.
    std::vector<DebugOption> Options() const;

    bool IsVisible() const { return _isVisible; }
    void SetVisible(bool visible);
    const Event<bool>& OnVisibilityChanged() const { return _onVisibilityChanged; }

    /// Logged since the panel was last opened.
    int UnseenErrors() const { return _unseenErrors; }

    /// A small button that opens the panel, for screens with no keyboard.
    bool isEntryButtonEnabled = false;
    /// That button counts the unseen errors.
    bool isErrorBadgeEnabled = false;
    /// The categories that the tester has open. They stay open when the panel is shown again,
    /// for as long as the program runs.
    std::set<std::string> openCategories;

private:
    void Update();

    std::map<OptionId, DebugOption> _options;
    OptionId _nextId = 0;
    bool _isVisible = false;
    std::atomic<int> _unseenErrors = 0;
    Event<bool> _onVisibilityChanged;
    /// Exists only while something shows.
    std::unique_ptr<DebugPanelView> _view;
    Subscriptions _subscriptions;
};

} // namespace korvath
