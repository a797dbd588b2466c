#pragma once

#include <memory>

#include "engine/assets/image_data.h"
#include "engine/platform/window.h"

namespace korvath {

class RenderTexture;

namespace gl {
class FrameRenderer;
}

/// A window, or a picture in memory, in which the engine's frames are drawn. Without one the game
/// runs just the same, unseen. There is one at a time; destroy it before the engine.
///
///     Display display({.size = {1280, 720}, .offscreen = true});
///     SavePng(display.Screenshot(), "shot.png");
class Display {
public:
    /// Throws a `DisplayError`.
    explicit Display(const WindowSettings& settings);
    ~Display();

    Window& GetWindow() { return _window; }

    /// Draws the scene and the overlays as they are now, and shows them. Offscreen, it returns only
    /// when the picture is complete, so that it can be timed.
    void DrawFrame();
    /// Draws them and returns the picture.
    ImageData Screenshot();
    /// Draws a frame and returns what its camera put in that target.
    ImageData Screenshot(const RenderTexture& target);

    /// Whether each of the engine's frames is drawn. At first, only for a real window.
    bool drawsEveryFrame;

private:
    Window _window;
    bool _offscreen;
    std::unique_ptr<gl::FrameRenderer> _renderer;
    Subscription _frameHook;
    Subscription _viewer; ///< While it is open, the frames count as seen.
};

} // namespace korvath
