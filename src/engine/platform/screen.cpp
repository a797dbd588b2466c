/*
 * Stores the window's size and safe area and raises `Changed` once the new values can be read.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace korvath {

void Screen::SetSize(int width, int height) {
    // A height of 0 would make `Aspect` divide by zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        Changed.Invoke();
    }
}

void Screen::SetSafeArea(std::optional<Rect> area) {
    _safeArea = area;
    Changed.Invoke();
}

} // namespace korvath
