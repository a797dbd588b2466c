#pragma once

#include <bitset>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/platform/key.h"

namespace korvath {

/// The mouse is one pointer; each finger is another, with an id of 0 or more.
inline constexpr int MousePointerId = -1;

enum class PointerPhase { Down, Move, Up, Cancel };

/// Positions are screen pixels, from the bottom left corner. A `Move` of the mouse also comes when
/// its button is not held; `Down` and `Up` are its left button.
struct PointerEvent {
    int id = MousePointerId;
    PointerPhase phase = PointerPhase::Move;
    Vec2 position{0.0f};
};

/// A finger on the screen, or the mouse while its left button is held.
struct Pointer {
    int id = MousePointerId;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
};

/// Keys and pointers as they stand in this frame: `Engine::Get<Input>()`.
///
/// It knows nothing of windows. The window, a test or a bot sends events, which all take effect at
/// the start of the next frame, before the input hooks of any system that got `Input` first. A key
/// that goes down and up between two frames is held for one frame, so no press is lost.
class Input {
public:
    Input();

    bool IsHeld(Key key) const { return _held[Index(key)]; }
    bool WentDown(Key key) const { return _wentDown[Index(key)]; }
    bool WentUp(Key key) const { return _wentUp[Index(key)]; }
    bool AnyKeyWentDown() const { return _wentDown.any(); }
    /// Whether the key went down this frame and nothing has taken the press yet; takes it. For a
    /// press that only one thing may answer, such as Esc closing the top window.
    bool TakePress(Key key);

    /// This frame's pointer events, in the order in which they happened.
    std::span<const PointerEvent> PointerEvents() const { return _frame.pointers; }
    /// The pointers that are down, oldest first.
    std::span<const Pointer> Pointers() const { return _pointers; }
    Vec2 MousePosition() const { return _mousePosition; }
    /// Pixels that the mouse travelled this frame, y up. Also works while the pointer is locked.
    Vec2 MouseMotion() const { return _frame.mouseMotion; }
    /// Notches of the wheel this frame; y is positive away from the player.
    Vec2 Scroll() const { return _frame.scroll; }
    /// What was typed this frame, as UTF-8.
    const std::string& TypedText() const { return _frame.text; }

    void SendKey(Key key, bool down);
    void SendPointer(const PointerEvent& event);
    void SendMouseMotion(Vec2 pixels) { _queued.mouseMotion += pixels; }
    void SendScroll(Vec2 notches) { _queued.scroll += notches; }
    void SendText(std::string_view text) { _queued.text += text; }
    /// Lets go of every key and cancels every pointer, as when the window loses the focus.
    void ReleaseAll();

    /// For what lies over the whole game, such as the debug panel. Each sees every event first, and
    /// returns true to keep it from the game.
    std::function<bool(const PointerEvent&)> interceptPointer;
    std::function<bool(Key, bool down)> interceptKey;

private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct Batch {
        std::vector<KeyEvent> keys;
        std::vector<PointerEvent> pointers;
        Vec2 mouseMotion{0.0f};
        Vec2 scroll{0.0f};
        std::string text;
    };
    using KeySet = std::bitset<KeyCount>;

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void BeginFrame();
    void Apply(const KeyEvent& event);
    void Apply(const PointerEvent& event);

    Batch _queued;
    Batch _frame;
    KeySet _held;
    KeySet _wentDown;
    KeySet _wentUp;
    KeySet _taken;
    std::vector<Pointer> _pointers;
    Vec2 _mousePosition{0.0f};
    Subscription _frameHook;
};

} // namespace korvath
