#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/platform/launch_options.h"

union SDL_Event;

namespace korvath {

/// There is no display, or its graphics are too old. The message is one line for the player.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Tells the player, in a message box of the system's own, why the game must end, even when it has
/// no window yet. Waits until the box is closed. False when there is no display to show it on. The
/// box is shown by this program, started anew with ErrorBoxArgument as its one argument, and it
/// goes when this process ends, whatever ends it.
bool ShowErrorMessage(const std::string& title, const std::string& message);

/// What a box shows of `message`: its first lines, each cut to a length that fits on a screen, so
/// that the box's button stays in view however long the message.
std::string ShownInABox(std::string_view message);

inline constexpr std::string_view ErrorBoxArgument = "--show-error-box";
/// What the program does when started with ErrorBoxArgument: shows the box that ShowErrorMessage
/// asked for. Returns the status for main.
int ServeErrorBox();

/// Throws a `DisplayError` when there is no display that a window could open on. Opens nothing.
void RequireDisplay();

struct WindowSettings {
    std::string title = "Korvath";
    PixelSize size;
    bool fullscreen = false;
    /// Draws into memory and needs no display. It takes no input and cannot be resized.
    bool offscreen = false;
};

/// What the system or the player can do to a window, besides giving it input.
enum class WindowChange { LoseFocus, GainFocus, Minimize, Restore };

/// A resizable window with a current OpenGL ES 3.0 context. It feeds `Input` and `Screen`.
class Window {
public:
    /// Throws a `DisplayError`.
    explicit Window(const WindowSettings& settings);
    ~Window();

    /// Passes on what the player did since the last call, and carries out the wishes in `Screen`.
    void PumpEvents();
    /// Shows what has been drawn.
    void Present();

    /// Plays the part of the system: the change arrives as the system's own event would, at the
    /// next `PumpEvents`. For tests and the driver.
    void Post(WindowChange change);
    /// As when the player drags the window's edge; also offscreen, where nothing else can.
    void Resize(PixelSize size);

    /// The close button, or a request from the system to end.
    Event<> CloseRequested;
    Event<bool> FocusChanged;
    Event<bool> MinimizedChanged;

private:
    struct Native;

    void Dispatch(const SDL_Event& event);
    void OnWindowEvent(const SDL_Event& event);
    void OnKey(const SDL_Event& event);
    void OnMouseButton(const SDL_Event& event);
    void OnFinger(const SDL_Event& event);
    void MeasureScreen();
    void ApplyScreenWishes();
    void OnMouseMotion(const SDL_Event& event);
    void KeepLockedPointerInside();
    Vec2 ToScreenPixels(int x, int y) const;

    std::unique_ptr<Native> _native;
    Vec2 _pixelsPerPoint{1.0f};
    /// The system's id of each finger that is down, at the index that is its pointer id.
    std::vector<std::optional<std::int64_t>> _fingers;
    /// While the pointer is locked the game sees it travel on from where it was locked, in screen
    /// pixels, by the change in its position, whichever kind of device moves it. It is kept inside
    /// the window, and put back where it was locked when it nears an edge, unless it jumps straight
    /// back after that, as the pointer of a tablet or a remote desktop does.
    bool _pointerLocked = false;
    bool _mayRecentre = true;
    bool _recentred = false;
    Vec2 _lockedAt{0.0f};
    Vec2 _mousePoints{0.0f};
    Vec2 _mousePixels{0.0f};
};

} // namespace korvath
