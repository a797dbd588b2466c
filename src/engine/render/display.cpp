/*
 * Hooks the renderer into the engine's draw phase and ends each drawn frame by presenting the
 * window or, offscreen, by waiting for the graphics device.
 */
#include "engine/render/display.h"

#include "engine/core/engine.h"
#include "engine/render/gl/frame_renderer.h"

namespace korvath {

Display::Display(const WindowSettings& settings)
    : drawsEveryFrame(!settings.offscreen), _window(settings), _offscreen(settings.offscreen),
      _renderer(std::make_unique<gl::FrameRenderer>()) {
    _frameHook = Engine::Current().OnPhase(FramePhase::Draw, [this] {
        if (drawsEveryFrame) {
            DrawFrame();
        }
    });
    _viewer = Engine::Current().Watch();
}

// Defined here because the header only declares `FrameRenderer`, which must be complete to be
// deleted. The subscriptions go first, before the renderer and window they rely on.
Display::~Display() = default;

void Display::DrawFrame() {
    _renderer->Draw();
    if (_offscreen) {
        glFinish();
    } else {
        _window.Present();
    }
}

ImageData Display::Screenshot() {
    _renderer->Draw();
    return _renderer->ReadScreen();
}

ImageData Display::Screenshot(const RenderTexture& target) {
    _renderer->Draw();
    return _renderer->ReadTarget(target);
}

} // namespace korvath
