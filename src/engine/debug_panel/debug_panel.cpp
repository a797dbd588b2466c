/*
 * Keeps the debug options under growing ids and drives the view once a frame from the input phase.
 * F1 or SetVisible changes only a flag; the view is made or dropped in Update, so an option may
 * hide the panel while the view is still running its request. Logged errors are counted afresh
 * from each change of visibility.
 */
#include "engine/debug_panel/debug_panel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/debug_panel/debug_panel_view.h"
#include "engine/platform/input.h"
#include "engine/render/overlays.h"

#include <algorithm>

namespace korvath {

DebugPanel::DebugPanel() {
    // Made first, so that they outlast the view.
    Engine::Get<Input>();
    Engine::Get<Overlays>();
    _subscriptions += Engine::Current().OnPhase(FramePhase::Input, [this] { Update(); });
    _subscriptions += Log::Listen([this](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) {
            ++_unseenErrors;
        }
    });
}

DebugPanel::~DebugPanel() = default;

DebugPanel::OptionId DebugPanel::Add(DebugOption option) {
    _options.emplace(_nextId, std::move(option));
    return _nextId++;
}

std::vector<DebugOption> DebugPanel::Options() const {
    std::vector<DebugOption> options;
    for (const auto& [id, option] : _options) {
        options.push_back(option);
    }
    // The map yields ids in ascending order, so options with equal category and sort stay in the
    // order they were added.
    std::ranges::stable_sort(options, {}, [](const DebugOption& option) {
        return std::tie(option.category, option.sort);
    });
    return options;
}

void DebugPanel::SetVisible(bool visible) {
    if (std::exchange(_isVisible, visible) != visible) {
        _unseenErrors = 0;
        _onVisibilityChanged.Invoke(visible);
    }
}

void DebugPanel::Update() {
    if (Engine::Get<Input>().WentDown(Key::F1)) {
        SetVisible(!_isVisible);
    }
    if (!_isVisible && !isEntryButtonEnabled) {
        _view.reset();
        return;
    }
    if (!_view) {
        _view = std::make_unique<DebugPanelView>();
    }
    _view->Update(*this);
}

} // namespace korvath
