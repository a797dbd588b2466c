/*
 * Runs one SDL window with its OpenGL ES context and turns SDL's events into calls on the engine's
 * `Input` and `Screen`. `PumpEvents` drains SDL's queue through `Dispatch`, which sorts events to
 * their handlers, and afterwards applies what `Screen` asks for in pointer lock, cursor and sleep.
 * Positions come in points with y growing downward and go out in pixels with y growing upward, by
 * the scale that `MeasureScreen` keeps. Error boxes take another path: `ShowErrorMessage` starts
 * this program again, and `ServeErrorBox` shows the box in that new process.
 */
#include "engine/platform/window.h"

#include <algorithm>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/platform/tied_process.h"

namespace korvath {
namespace {

Key KeyOf(SDL_Scancode code) {
    // Adds the distance from the first scancode to the first key, so C, two past A, gives `Key::A`
    // plus 2. This needs the keys of a range to stand in `Key` without gaps and in SDL's order.
    const auto counting = [code](Key first, SDL_Scancode firstCode) {
        return static_cast<Key>(static_cast<int>(first) + code - firstCode);
    };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return counting(Key::A, SDL_SCANCODE_A);
    }
    // SDL numbers 0 after 9, as on the keyboard, so 0 is kept out of this range and found in the
    // table below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return counting(Key::Digit1, SDL_SCANCODE_1);
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return counting(Key::F1, SDL_SCANCODE_F1);
    }
    // Two scancodes may share one key: both Enter keys give `Return`, and the back button gives
    // `Escape`.
    static constexpr std::pair<SDL_Scancode, Key> Others[] = {
        {SDL_SCANCODE_0, Key::Digit0},          {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Return},     {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_ESCAPE, Key::Escape},     {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_TAB, Key::Tab},           {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_DELETE, Key::Delete},     {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},           {SDL_SCANCODE_GRAVE, Key::BackQuote},
        {SDL_SCANCODE_LEFT, Key::LeftArrow},    {SDL_SCANCODE_RIGHT, Key::RightArrow},
        {SDL_SCANCODE_UP, Key::UpArrow},        {SDL_SCANCODE_DOWN, Key::DownArrow},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},  {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl},
        {SDL_SCANCODE_LALT, Key::LeftAlt},      {SDL_SCANCODE_RALT, Key::RightAlt},
    };
    const auto* found = std::ranges::find(Others, code, &std::pair<SDL_Scancode, Key>::first);
    // A key that is not listed becomes `None`, which `OnKey` still passes on to `Input`.
    return found == std::end(Others) ? Key::None : found->second;
}

Key KeyOfButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return Key::MouseLeft;
    case SDL_BUTTON_RIGHT:
        return Key::MouseRight;
    case SDL_BUTTON_MIDDLE:
        return Key::MouseMiddle;
    default:
        return Key::None;
    }
}

// SDL counts the starts of a subsystem, so each call that returns needs one `SDL_QuitSubSystem`. A
// call that throws has started nothing and needs none.
void StartVideo(bool offscreen) {
    // SDL would otherwise make mouse events out of touches as well, and one finger would arrive
    // through both `OnFinger` and `OnMouseButton`.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With SDL's handlers in place, an interrupt or terminate signal becomes `SDL_QUIT` and so
    // `CloseRequested`. Offscreen, the signals keep the effect they had without SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    // X11 is tried first even under Wayland. The list is set with default priority, so a driver
    // named in the environment wins over it, while "offscreen" overrides the environment.
    const char* desktops = SDL_getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11";
    // Left to itself, SDL falls back on drawing into memory, and the player would see nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : desktops,
                            offscreen ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayError(fmt::format("There is no display to play on ({}).", SDL_GetError()));
    }
}

} // namespace

// Goes through the message line by line and stops at its end or after 20 lines. A message of 25
// lines gives its first 20 and then a line of three dots; one of exactly 20 returns before the
// limit is tested.
std::string ShownInABox(std::string_view message) {
    constexpr std::size_t mostLines = 20;
    constexpr std::size_t longestLine = 120;
    std::string shown;
    for (std::size_t start = 0, lines = 0;; ++lines) {
        if (lines == mostLines) {
            shown += "\n...";
            break;
        }
        // After a final newline `start` equals the size; `find` then finds nothing, `min` turns
        // that into the size, and the last line is empty.
        const std::size_t end = std::min(message.find('\n', start), message.size());
        const std::string_view line = message.substr(start, end - start);
        shown += lines > 0 ? "\n" : "";
        if (line.size() > longestLine) {
            // `line[cut]` is the first byte left out, and it exists because the line is longer
            // than `cut`. If a three-byte character fills bytes 119 to 121, byte 120 continues it,
            // so `cut` steps back to 119 and the whole character is dropped.
            std::size_t cut = longestLine;
            // Not inside a character of several bytes.
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            shown += line.substr(0, cut);
            shown += "...";
        } else {
            shown += line;
        }
        if (end == message.size()) {
            break;
        }
        start = end + 1;
    }
    return shown;
}

bool ShowErrorMessage(const std::string& title, const std::string& message) {
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        return false;
    }
    // The system's box may run in a process of its own, which the game's end would leave on
    // screen; and in a game with threads only a fresh program may open a display. So the box is
    // shown by this program started anew, which ends with the game whatever ends the game.
    std::string input = ShownInABox(title);
    // Separates title from message for `ServeErrorBox`, which splits at the first zero byte. It is
    // added as a character because the literal "\0" would count as an empty string.
    input += '\0';
    input += ShownInABox(message);
    // This path leads to the running program itself, whatever the working directory or the name it
    // was started by.
    return RunTiedProcess("/proc/self/exe", {std::string(ErrorBoxArgument)}, input) == 0;
}

int ServeErrorBox() {
    return ServeTiedTask([](std::string_view input) {
        // Without a zero byte the whole input is the title and the message is empty.
        const std::size_t end = std::min(input.find('\0'), input.size());
        // Whoever started it, the box stays small enough to be read and closed.
        const std::string title = ShownInABox(input.substr(0, end));
        const std::string message = ShownInABox(end < input.size() ? input.substr(end + 1) : "");
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                        nullptr) == 0;
    });
}

// Starting the video system is the test: `StartVideo` throws when no driver can open a display.
// Otherwise it is stopped at once, and the hint is cleared so that a later window chooses its
// driver afresh.
void RequireDisplay() {
    StartVideo(false);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// Owns SDL's video system, the window and the context. It is complete before the body of
// `Window`'s constructor runs, so when that body throws, this destructor still frees whatever had
// been made; hence the null checks.
struct Window::Native {
    explicit Native(bool offscreen) { StartVideo(offscreen); }
    ~Native() {
        // The context goes before its window, and both go before the video system they belong to.
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // SDL refuses to replace a hint by one of lower priority. Without this reset, the override
        // of an offscreen window would stay and keep the next window off the desktop.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window(const WindowSettings& settings)
    : _native(std::make_unique<Native>(settings.offscreen)) {
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // Every view is drawn into a picture of its own, with its own depth, and then copied to the
    // window, which so needs none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // High DPI lets the drawable have more pixels than the window has points, which is why
    // `MeasureScreen` asks for both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _native->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.size.width, settings.size.height, flags);
    // Without a window the context stays null, so the one check below catches both failures, with
    // SDL's message for the one that happened.
    if (_native->window != nullptr) {
        _native->context = SDL_GL_CreateContext(_native->window);
    }
    if (_native->context == nullptr) {
        throw DisplayError(
            fmt::format("The game needs graphics with OpenGL ES 3.0 ({}).", SDL_GetError()));
    }
    if (!settings.offscreen) {
        SDL_SetWindowMinimumSize(_native->window, 480, 270);
        // Adaptive if possible, so that a late frame is not held back for a whole refresh.
        if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
        // The function captures nothing of this window, so it may outlive it. An offscreen window
        // leaves `browser` as it was.
        Engine::Get<Links>().browser = [](const std::string& url, Links::Failed failed) {
            return Engine::Get<Links>().OpenOnDesktop(url, std::move(failed));
        };
    }
    // `Screen` has its size from here on, before the first `PumpEvents`.
    MeasureScreen();
}

// Defined here, where `Native` is complete, as the `unique_ptr` needs in order to delete it.
Window::~Window() = default;

// The wishes come last, so what listeners change in `Screen` during the events takes effect in the
// same call. A new pointer lock therefore first matters to the events of the next call.
void Window::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        Dispatch(event);
    }
    ApplyScreenWishes();
}

void Window::Present() {
    SDL_GL_SwapWindow(_native->window);
}

// Only queues the event; the real window keeps its focus and state. SDL copies the event, so the
// local one may go.
void Window::Post(WindowChange change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(_native->window);
    switch (change) {
    case WindowChange::LoseFocus:
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case WindowChange::GainFocus:
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case WindowChange::Minimize:
        event.window.event = SDL_WINDOWEVENT_MINIMIZED;
        break;
    case WindowChange::Restore:
        event.window.event = SDL_WINDOWEVENT_RESTORED;
        break;
    }
    SDL_PushEvent(&event);
}

// `Screen` learns of the new size only when `PumpEvents` handles the queued event.
void Window::Resize(PixelSize size) {
    // SDL queues the size's change itself.
    SDL_SetWindowSize(_native->window, size.width, size.height);
}

// Events of other types are dropped. The handlers don't compare window ids, so they count on there
// being one window.
void Window::Dispatch(const SDL_Event& event) {
    Input& input = Engine::Get<Input>();
    switch (event.type) {
    case SDL_QUIT:
        CloseRequested.Invoke();
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(event);
        break;
    case SDL_TEXTINPUT:
        input.SendText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        OnMouseMotion(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event);
        break;
    case SDL_MOUSEWHEEL:
        input.SendScroll({event.wheel.preciseX, event.wheel.preciseY});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        OnFinger(event);
        break;
    }
}

void Window::OnWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    // Sent for changes made by the program as well as by the player, so it covers `Resize` too.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        MeasureScreen();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        FocusChanged.Invoke(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys let go while another window has the focus send no event here, so everything is
        // released now, before the listeners hear of it. With `_fingers` empty, `OnFinger` ignores
        // the fingers still down until they touch anew.
        Engine::Get<Input>().ReleaseAll();
        _fingers.clear();
        FocusChanged.Invoke(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        MinimizedChanged.Invoke(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimized window may come back maximized, so both events count. Listeners can therefore
    // get false without a true before it.
    case SDL_WINDOWEVENT_MAXIMIZED:
        MinimizedChanged.Invoke(false);
        break;
    }
}

// Drops the system's repeats, so a held key is sent down once. Keys go by their place on the
// keyboard, not by the letter on them; typed text comes through `SDL_TEXTINPUT`.
void Window::OnKey(const SDL_Event& event) {
    if (event.key.repeat != 0) {
        return;
    }
    const Key key = KeyOf(event.key.keysym.scancode);
    const bool down = event.type == SDL_KEYDOWN;
    if (key == Key::F11 && down) {
        // The desktop kind of full screen includes this flag's bit, so the test recognizes it. F11
        // is still sent to `Input` below.
        const bool fullscreen = (SDL_GetWindowFlags(_native->window) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(_native->window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    Engine::Get<Input>().SendKey(key, down);
}

void Window::OnMouseMotion(const SDL_Event& event) {
    Input& input = Engine::Get<Input>();
    const Vec2 points(event.motion.x, event.motion.y);
    if (!_pointerLocked) {
        // At two pixels per point, a move of 3 right and 1 down is sent as (6, -2).
        input.SendMouseMotion(Vec2(event.motion.xrel, -event.motion.yrel) * _pixelsPerPoint);
        _mousePoints = points;
        _mousePixels = ToScreenPixels(event.motion.x, event.motion.y);
    } else {
        // Takes the difference of two positions instead of SDL's relative values. `exchange`
        // stores the new position for the next event.
        const Vec2 moved = points - std::exchange(_mousePoints, points);
        // The event that a warp itself causes ends here, because `KeepLockedPointerInside` has
        // already stored the warped position. `_recentred` stays set for the first real move.
        if (moved == Vec2(0.0f)) {
            return;
        }
        int width = 0;
        SDL_GetWindowSize(_native->window, &width, nullptr);
        // Only the first move after a warp is judged, as `exchange` clears the flag either way. In
        // a window 800 points wide, a jump of more than 200 means that the device has put the
        // pointer back; the jump is not sent as travel.
        if (std::exchange(_recentred, false) && Length(moved) > float(width) / 4.0f) {
            // Straight back to where it was: a device that sets the position, which must not be
            // moved for it.
            _mayRecentre = false;
        } else {
            const Vec2 travelled = Vec2(moved.x, -moved.y) * _pixelsPerPoint;
            input.SendMouseMotion(travelled);
            // Not limited to the window, so a locked pointer can travel on past its edges.
            _mousePixels += travelled;
        }
        KeepLockedPointerInside();
    }
    input.SendPointer({MousePointerId, PointerPhase::Move, _mousePixels});
}

void Window::KeepLockedPointerInside() {
    glm::ivec2 size;
    SDL_GetWindowSize(_native->window, &size.x, &size.y);
    // In a window of 800 by 600 points, the pointer is near an edge when x is below 80 or above
    // 720, or y below 60 or above 540.
    const Vec2 margin = Vec2(size) * 0.1f;
    const bool nearAnEdge = glm::any(glm::lessThan(_mousePoints, margin)) ||
                            glm::any(glm::greaterThan(_mousePoints, Vec2(size) - margin));
    if (_mayRecentre && nearAnEdge) {
        SDL_WarpMouseInWindow(_native->window, int(_lockedAt.x), int(_lockedAt.y));
        // Must follow the warp at once: with the old position kept, the warp's own event would
        // count as travel by the player.
        _mousePoints = _lockedAt;
        _recentred = true;
    }
}

void Window::OnMouseButton(const SDL_Event& event) {
    Input& input = Engine::Get<Input>();
    const Key key = KeyOfButton(event.button.button);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    input.SendKey(key, down);
    // While locked, the event's position is only where the system holds the pointer, so the stored
    // positions stay.
    if (!_pointerLocked) {
        _mousePoints = Vec2(event.button.x, event.button.y);
        _mousePixels = ToScreenPixels(event.button.x, event.button.y);
    }
    // A pointer that was locked before it was pressed is nowhere on the screen, so it must not
    // press a widget. One that is locked while held lets go where the game last saw it.
    if (key == Key::MouseLeft && !(down && _pointerLocked)) {
        input.SendPointer(
            {MousePointerId, down ? PointerPhase::Down : PointerPhase::Up, _mousePixels});
    }
}

// A finger's index in `_fingers` is its pointer id and must not change while it is down. If
// fingers 0 and 1 are down and 0 lifts, the next finger gets 0 and the other stays 1.
void Window::OnFinger(const SDL_Event& event) {
    auto slot = std::ranges::find(_fingers, std::optional<std::int64_t>(event.tfinger.fingerId));
    PointerPhase phase = event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
    if (slot == _fingers.end()) {
        // A move or lift of a finger not known to be down, as after a loss of focus, is ignored.
        if (event.type != SDL_FINGERDOWN) {
            return;
        }
        phase = PointerPhase::Down;
        slot = std::ranges::find(_fingers, std::optional<std::int64_t>());
        if (slot == _fingers.end()) {
            // Adds an empty slot and takes the returned iterator, since growing the vector
            // invalidates the old one.
            slot = _fingers.emplace(slot);
        }
        *slot = event.tfinger.fingerId;
    }
    // SDL gives fingers as fractions of the window from its top left. On a screen of 800 by 600
    // pixels, (0.25, 0.25) becomes (200, 450).
    const Vec2 fraction(event.tfinger.x, 1.0f - event.tfinger.y);
    Engine::Get<Input>().SendPointer({static_cast<int>(slot - _fingers.begin()), phase,
                                      fraction * Engine::Get<Screen>().Size()});
    if (phase == PointerPhase::Up) {
        // Emptied rather than erased, which would shift the ids of the fingers after it.
        slot->reset();
    }
}

void Window::MeasureScreen() {
    glm::ivec2 points;
    glm::ivec2 pixels;
    SDL_GetWindowSize(_native->window, &points.x, &points.y);
    SDL_GL_GetDrawableSize(_native->window, &pixels.x, &pixels.y);
    // A window of 800 points with 1600 pixels gives 2, and so 192 dpi below. The lower bound of 1
    // prevents a division by zero.
    _pixelsPerPoint = Vec2(pixels) / glm::max(Vec2(points), Vec2(1.0f));
    Screen& screen = Engine::Get<Screen>();
    screen.dpi = 96.0f * _pixelsPerPoint.x;
    screen.SetSize(pixels.x, pixels.y);
}

void Window::ApplyScreenWishes() {
    const Screen& screen = Engine::Get<Screen>();
    // On a touch screen a wish to lock the pointer is ignored.
    const bool locked = screen.pointerLocked && !screen.isTouch;
    if (locked != _pointerLocked) {
        _pointerLocked = locked;
        if (locked) {
            _lockedAt = _mousePoints;
        }
        // Not the system's relative mode, which loses the travel of a pointer whose device sets
        // its position.
        SDL_SetWindowMouseGrab(_native->window, locked ? SDL_TRUE : SDL_FALSE);
        // Another device may be in use by now, so each change of the lock lets the pointer be
        // recentred again until a jump speaks against it.
        _mayRecentre = true;
        _recentred = false;
        if (!locked) {
            // It shows up again where it was held, not where the system last kept it.
            SDL_WarpMouseInWindow(_native->window, int(_lockedAt.x), int(_lockedAt.y));
            _mousePoints = _lockedAt;
        }
    }
    SDL_ShowCursor(screen.pointerVisible || screen.isTouch ? SDL_ENABLE : SDL_DISABLE);
    if (screen.neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// Both the scale and the height come from `MeasureScreen`. With a scale of 2 and a height of 1200
// pixels, y = 100 points becomes 1200 - 200 = 1000.
Vec2 Window::ToScreenPixels(int x, int y) const {
    const Vec2 fromTop = Vec2(x, y) * _pixelsPerPoint;
    return {fromTop.x, Engine::Get<Screen>().Size().y - fromTop.y};
}

} // namespace korvath
