/*
 * Opens SDL's first haptic device on construction and plays simple rumble on it. A null `device`
 * stands for every kind of failure, and each later call asks `IsUsable` first.
 */
#include "engine/platform/rumble.h"

#include <SDL.h>
#include <algorithm>

namespace korvath {

struct Rumble::Native {
    SDL_Haptic* device = nullptr;
};

Rumble::Rumble() : _native(std::make_unique<Native>()) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 ||
        SDL_NumHaptics() <= 0) {
        return;
    }
    _native->device = SDL_HapticOpen(0);
    // A device that cannot do simple rumble is given up at once.
    if (_native->device && SDL_HapticRumbleInit(_native->device) != 0) {
        SDL_HapticClose(_native->device);
        _native->device = nullptr;
    }
}

Rumble::~Rumble() {
    if (IsUsable()) {
        SDL_HapticClose(_native->device);
    }
}

bool Rumble::IsUsable() const {
    // Closing the window can shut the library down, and the device with it.
    return _native->device && SDL_WasInit(SDL_INIT_HAPTIC);
}

void Rumble::Play(float strength, int milliseconds) {
    // A negative length must not reach the cast below, where -1 would become 4294967295.
    if (IsUsable() && milliseconds > 0) {
        SDL_HapticRumblePlay(_native->device, std::clamp(strength, 0.0f, 1.0f),
                             static_cast<Uint32>(milliseconds));
    }
}

void Rumble::Stop() {
    if (IsUsable()) {
        SDL_HapticRumbleStop(_native->device);
    }
}

} // namespace korvath
