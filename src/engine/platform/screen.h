#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/core/geometry.h"

namespace korvath {

enum class ScreenOrientation { Landscape, Portrait };

/// What the game knows of the display and asks of it: `Engine::Get<Screen>()`.
///
/// The window keeps it up to date and carries out its wishes. With no window it is 1280 x 720.
class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return Vec2(_width, _height); }
    float Aspect() const { return Size().x / Size().y; }
    ScreenOrientation Orientation() const {
        return _width >= _height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    }
    /// The part that no notch or rounded corner hides, in pixels from the bottom left corner.
    Rect SafeArea() const { return _safeArea.value_or(Rect{0.0f, 0.0f, Size().x, Size().y}); }

    /// Sizes below one pixel are raised to it.
    void SetSize(int width, int height);
    /// Nothing means the whole screen.
    void SetSafeArea(std::optional<Rect> area);

    /// Raised after the size or the safe area changed.
    Event<> Changed;

    float dpi = 96.0f;
    /// The player has fingers and no keyboard: show the on-screen stick and no key hints.
    bool isTouch = false;
    /// Holds the mouse in the window so that only `Input::MouseMotion` changes. Ignored for touch.
    bool pointerLocked = false;
    bool pointerVisible = true;
    bool neverSleep = false;
    /// Frames a second. The game never runs above 60, whatever this says.
    int targetFrameRate = 60;

private:
    int _width = 1280;
    int _height = 720;
    std::optional<Rect> _safeArea;
};

} // namespace korvath
