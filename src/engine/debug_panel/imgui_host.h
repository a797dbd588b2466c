#pragma once

#include "engine/core/event.h"
#include "engine/platform/input.h"

#include <deque>
#include <memory>
#include <optional>

struct ImGuiContext;

namespace korvath {

class DrawList2D;
class Texture;

/// Gives Dear ImGui the engine's input, keeping from the game what it uses, and draws what it lays
/// out over everything else.
class ImGuiHost {
public:
    ImGuiHost();
    ImGuiHost(const ImGuiHost&) = delete;
    ImGuiHost& operator=(const ImGuiHost&) = delete;
    ~ImGuiHost();

    void BeginFrame();
    void EndFrame();

private:
    bool TakePointer(const PointerEvent& event);
    bool TakeKey(Key key, bool down);
    /// As they were last laid out.
    bool IsOverAWindow(Vec2 position) const;
    void Draw(DrawList2D& list) const;

    ImGuiContext* _context;
    std::unique_ptr<Texture> _font;
    /// The pointer that went down on a window.
    std::optional<int> _heldPointer;
    /// Passed on one press or release to a frame, so that a quick tap is not lost.
    std::deque<PointerEvent> _pointerEvents;
    Subscription _drawing;
};

} // namespace korvath
