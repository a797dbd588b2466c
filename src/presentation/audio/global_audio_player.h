#pragma once

#include "engine/core/math.h"
#include "units/contracts/feedback_settings.h"

#include <string_view>

namespace korvath {

/// Plays a sound by key from anywhere. With no sounds manager, or no such key, nothing happens.
class GlobalAudioPlayer {
public:
    static void PlaySFX(std::string_view sfxName);
    static void PlaySFX(const SoundKey& sfx) { PlaySFX(sfx.Key); }
    static void PlaySFXAtPosition(std::string_view sfxName, Vec3 position);
    static void PlaySFXAtPosition(const SoundKey& sfx, Vec3 position) {
        PlaySFXAtPosition(sfx.Key, position);
    }
};

} // namespace korvath
