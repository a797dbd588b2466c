#pragma once

#include <cstdint>
#include <vector>

namespace korvath::asset_builder::sounds {

inline constexpr int SampleRate = 44100;

/// One channel of sound, nominally between -1 and 1.
using Signal = std::vector<float>;

/// Frequencies in hertz that are passed through at an even musical rate. Empty means "off".
struct Sweep {
    std::vector<float> points;

    explicit operator bool() const { return !points.empty(); }
    float At(float progress) const;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise };

/// A periodic change.
struct Wobble {
    float rate = 0.0f;
    float depth = 0.0f;
};

/// An oscillator through filters and an envelope. Times are in seconds.
struct Layer {
    Wave wave = Wave::Sine;
    Sweep pitch{{1.0f}}; ///< Multiplied by the note's frequency.
    float glide = 0.0f;  ///< How long the sweeps take; 0 for the whole length of the layer.
    float start = 0.0f;
    float attack = 0.002f;
    float hold = 0.0f;
    float decay = 0.2f;
    bool sustained = false; ///< Holds for as long as the note lasts.
    float gain = 1.0f;
    float drive = 0.0f;  ///< Saturation; 2 is warm, 8 is harsh.
    float detune = 0.0f; ///< Cents between three oscillators in unison.
    Sweep lowPass;
    Sweep highPass;
    Sweep bandPass;
    float resonance = 0.7f; ///< The filters' Q.
    Wobble vibrato;         ///< Hertz, and semitones.
    Wobble tremolo;         ///< Hertz, and a share of the gain.
    Wobble modulation;      ///< A multiple of the pitch, and radians of phase: bells and metal.
    int repeats = 1;
    float repeatInterval = 0.0f;
};

using Voice = std::vector<Layer>;

struct Note {
    float frequency = 1.0f;
    float length = 0.0f;
    float brightness = 1.0f; ///< Multiplies the filters' frequencies.
    std::uint32_t seed = 1;
};

/// Every layer starts from silence and ends in it, so the result never clicks.
Signal Render(const Voice& voice, const Note& note);

std::size_t SampleCount(float seconds);

} // namespace korvath::asset_builder::sounds
