/*
 * Synthesises a note from the layers of a voice. Render runs RenderLayer for every repeat of every
 * layer and adds the results at their start times. Within a layer, a sample passes from the
 * oscillators or the noise through the low, high and band filters in turn, then through envelope,
 * drive and tremolo. Oscillators and filters carry state from sample to sample, so each layer run
 * creates its own, while the random generator is shared by the whole note.
 */
#include "voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace korvath::asset_builder::sounds {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float SampleTime = 1.0f / SampleRate;
// Stays below half the sample rate, where the tangent in Filter::Next would grow without bound. It
// also keeps an oscillator's step under 0.5, so the two corrected stretches in Ramp cannot
// overlap.
constexpr float HighestFrequency = 0.45f * SampleRate;

float SineOfTurns(float turns) {
    return std::sin(2.0f * pi * turns);
}

class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : _phase(phase) {}

    float Next(const Layer& layer, float frequency, float envelope) {
        const float step = std::min(frequency, HighestFrequency) * SampleTime;
        // Modulation fades with the envelope, as the overtones of a struck object do.
        const float bend =
            layer.modulation.depth * envelope * SineOfTurns(_modulatorPhase) / (2.0f * pi);
        // The bend moves only the point being read, not the stored phase, so modulation does not
        // make the pitch drift.
        const float value = Shape(layer.wave, Wrapped(_phase + bend), step);
        _phase = Wrapped(_phase + step);
        _modulatorPhase = Wrapped(_modulatorPhase + step * layer.modulation.rate);
        return value;
    }

private:
    static float Wrapped(float turns) { return turns - std::floor(turns); }

    /// A rising ramp whose jump is spread over two samples, so that high notes do not alias.
    static float Ramp(float phase, float step) {
        // The plain ramp falls from 1 to -1 at the wrap. The squares below pull both ends to 0,
        // the middle of that jump: with a step of 0.1, phase 0.95 gives 0.65 instead of 0.9, and
        // phase 0.05 gives -0.65 instead of -0.9.
        float value = 2.0f * phase - 1.0f;
        if (phase < step) {
            const float remaining = 1.0f - phase / step;
            value += remaining * remaining;
        } else if (phase > 1.0f - step) {
            const float entered = 1.0f - (1.0f - phase) / step;
            value -= entered * entered;
        }
        return value;
    }

    static float Shape(Wave wave, float phase, float step) {
        switch (wave) {
        case Wave::Triangle:
            // The quarter turn makes the wave start at 0 and rise, as a sine does.
            return 1.0f - 4.0f * std::abs(Wrapped(phase + 0.25f) - 0.5f);
        case Wave::Saw:
            return Ramp(phase, step);
        case Wave::Square:
            // Two ramps half a turn apart cancel their slopes and leave -1 in the first half and 1
            // in the second, with both jumps softened.
            return Ramp(phase, step) - Ramp(Wrapped(phase + 0.5f), step);
        default:
            return SineOfTurns(phase);
        }
    }

    float _phase;
    float _modulatorPhase = 0.0f;
};

/// A two-pole state-variable filter, stable under fast sweeps.
class Filter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    Output Next(float input, float frequency, float resonance) {
        const float gain = std::tan(pi * std::min(frequency, HighestFrequency) * SampleTime);
        const float damping = 1.0f / resonance;
        // Solves for the high output with this sample's own feedback included, instead of using
        // the feedback of the sample before. _band and _low hold the state of the two integrators.
        const float high =
            (input - (damping + gain) * _band - _low) / (1.0f + gain * (gain + damping));
        const float band = gain * high + _band;
        const float low = gain * band + _low;
        _band = band + gain * high;
        _low = low + gain * band;
        // The damping factor brings the band's peak to 1 at any resonance.
        return {low, band * damping, high};
    }

private:
    float _band = 0.0f;
    float _low = 0.0f;
};

float Envelope(const Layer& layer, float hold, float time) {
    // With an attack of 0 this branch is never taken, so nothing is divided by 0.
    if (time < layer.attack) {
        const float rise = time / layer.attack;
        return rise * rise;
    }
    // During the hold the value is negative and clamped to 0, which gives full level. The factor 1
    // - fall brings the end to exactly 0, which the exponential alone would not reach; halfway
    // through the decay about 0.11 is left.
    const float fall = std::clamp((time - layer.attack - hold) / layer.decay, 0.0f, 1.0f);
    return std::exp(-3.0f * fall) * (1.0f - fall);
}

Signal RenderLayer(const Layer& layer, const Note& note, std::mt19937& random) {
    // The decay of a sustained layer begins when the note ends: a note of 0.5 seconds with an
    // attack of 0.1 holds for 0.4. An attack longer than the note still runs to its end.
    const float hold = layer.sustained ? std::max(note.length - layer.attack, 0.0f) : layer.hold;
    const float length = layer.attack + hold + layer.decay;
    const float spread = std::exp2(layer.detune / 1200.0f);
    // Different starting phases keep the detuned oscillators from beginning in step.
    std::array oscillators{Oscillator(), Oscillator(0.31f), Oscillator(0.67f)};
    Filter lowPass;
    Filter highPass;
    Filter bandPass;

    Signal signal(SampleCount(length));
    for (std::size_t index = 0; index < signal.size(); ++index) {
        const float time = static_cast<float>(index) * SampleTime;
        const float progress = time / (layer.glide > 0.0f ? layer.glide : length);
        const float envelope = Envelope(layer, hold, time);
        const float semitones = layer.vibrato.depth * SineOfTurns(layer.vibrato.rate * time);
        // The pitch sweep multiplies the note's frequency. For a drum, whose frequency is 1, its
        // points are therefore in hertz; for a note of 440 Hz, a point of 2 means 880 Hz.
        const float frequency =
            note.frequency * layer.pitch.At(progress) * std::exp2(semitones / 12.0f);

        // Scales the generator's 32-bit numbers to the range from -1 to 1.
        float value = layer.wave == Wave::Noise ? static_cast<float>(random()) * 0x1p-31f - 1.0f
                                                : oscillators[0].Next(layer, frequency, envelope);
        if (layer.detune > 0.0f) {
            value += oscillators[1].Next(layer, frequency * spread, envelope);
            value += oscillators[2].Next(layer, frequency / spread, envelope);
            value *= 0.5f;
        }
        // Captures value by reference, so each filter works on the output of the one before.
        const auto filter = [&](Filter& stage, const Sweep& sweep) {
            return stage.Next(value, sweep.At(progress) * note.brightness, layer.resonance);
        };
        if (layer.lowPass) {
            value = filter(lowPass, layer.lowPass).low;
        }
        if (layer.highPass) {
            value = filter(highPass, layer.highPass).high;
        }
        if (layer.bandPass) {
            value = filter(bandPass, layer.bandPass).band;
        }
        value *= envelope;
        // Driving after the envelope makes the distortion fade together with the sound.
        if (layer.drive > 0.0f) {
            value = std::tanh(value * layer.drive);
        }
        // Tremolo only lowers the level: a depth of 0.4 moves it between 0.6 and 1.
        const float dip =
            layer.tremolo.depth * (0.5f + 0.5f * SineOfTurns(layer.tremolo.rate * time));
        signal[index] = value * layer.gain * (1.0f - dip);
    }
    return signal;
}

} // namespace

float Sweep::At(float progress) const {
    // There must be at least one point, as the unsigned size less 1 would wrap round. Progress
    // past 1 stays on the last point.
    const float position = std::min(progress, 1.0f) * static_cast<float>(points.size() - 1);
    const auto index = static_cast<std::size_t>(position);
    if (index + 1 >= points.size()) {
        return points.back();
    }
    return points[index] *
           std::pow(points[index + 1] / points[index], position - static_cast<float>(index));
}

Signal Render(const Voice& voice, const Note& note) {
    // One generator serves all layers and repeats, so repeated noise differs from hit to hit, yet
    // the same seed gives the same note again.
    std::mt19937 random(note.seed);
    Signal mix;
    for (const Layer& layer : voice) {
        for (int repeat = 0; repeat < layer.repeats; ++repeat) {
            const Signal signal = RenderLayer(layer, note, random);
            const std::size_t offset =
                SampleCount(layer.start + static_cast<float>(repeat) * layer.repeatInterval);
            // Grows the mix with silence when needed and never shortens it, since an earlier layer
            // may ring longer.
            mix.resize(std::max(mix.size(), offset + signal.size()));
            for (std::size_t index = 0; index < signal.size(); ++index) {
                mix[offset + index] += signal[index];
            }
        }
    }
    return mix;
}

std::size_t SampleCount(float seconds) {
    // Rounds to the nearest sample and multiplies in double, because a float cannot hold every
    // whole number above 16,777,216. The seconds must not be negative, as the result is unsigned.
    return static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * SampleRate));
}

} // namespace korvath::asset_builder::sounds
