/*
 * Adds room echo to signals, lays signals over one another and turns finished channels into 16-bit
 * samples. The reverb runs decaying echo lines side by side on the dry signal, sums them, and
 * smears the sum through allpass stages in series. Its result holds the echoes alone, so the
 * caller mixes it back in with MixInto before Master sets the final level.
 */
#include "mixing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace korvath::asset_builder::sounds {
namespace {

// Primes, so that the echoes seldom coincide.
constexpr std::array EchoDelays{1201, 1307, 1433, 1559, 1693, 1811};
constexpr std::array DiffusionDelays{223, 397, 571};

void AddEchoes(Signal& wet, const Signal& dry, int delay, float size) {
    constexpr float dullness = 0.35f;
    // One trip round the line takes delay samples, so after size seconds the trips multiply to
    // 0.001, whatever the delay.
    const float feedback = std::pow(0.001f, static_cast<float>(delay) / (size * SampleRate));
    Signal line(delay);
    float smoothed = 0.0f;
    for (std::size_t index = 0; index < dry.size(); ++index) {
        float& slot = line[index % line.size()];
        wet[index] += slot / EchoDelays.size();
        // Averaging with the previous value dulls the sound a little more on every trip, so high
        // tones die away first.
        smoothed = std::lerp(slot, smoothed, dullness);
        slot = dry[index] + smoothed * feedback;
    }
}

void Diffuse(Signal& signal, int delay) {
    constexpr float feedback = 0.6f;
    Signal line(delay);
    for (std::size_t index = 0; index < signal.size(); ++index) {
        float& slot = line[index % line.size()];
        const float stored = signal[index] + slot * feedback;
        // An allpass: a lone 1 comes out as -0.6, 0.64, 0.384 and so on, one delay apart, which
        // blurs it in time but keeps the balance of its tones.
        signal[index] = slot - stored * feedback;
        slot = stored;
    }
}

} // namespace

Signal Reverberation(const Signal& dry, float size, int stagger) {
    Signal wet(dry.size());
    for (int delay : EchoDelays) {
        AddEchoes(wet, dry, delay + stagger, size);
    }
    for (int delay : DiffusionDelays) {
        Diffuse(wet, delay + stagger);
    }
    return wet;
}

void MixInto(Signal& mix, const Signal& signal, std::size_t offset, float gain) {
    for (std::size_t index = 0; index < signal.size(); ++index) {
        // The mix must not be empty. With 10 samples in it and an offset of 8, four samples land
        // on 8, 9, 0 and 1.
        mix[(offset + index) % mix.size()] += signal[index] * gain;
    }
}

WaveData Master(std::span<const Signal> channels, float peak, float squeeze) {
    // Starting above 0 keeps silence from being divided by zero. One maximum for all channels
    // preserves their balance.
    float loudest = 1e-6f;
    for (const Signal& channel : channels) {
        for (float sample : channel) {
            loudest = std::max(loudest, std::abs(sample));
        }
    }
    WaveData wave{SampleRate, static_cast<int>(channels.size())};
    for (std::size_t index = 0; index < channels.front().size(); ++index) {
        for (const Signal& channel : channels) {
            float sample = channel[index] / loudest;
            if (squeeze > 0.0f) {
                // Dividing by tanh(squeeze) keeps 1 at 1; with a squeeze of 1, a sample of 0.5
                // rises to about 0.61.
                sample = std::tanh(sample * squeeze) / std::tanh(squeeze);
            }
            wave.samples.push_back(static_cast<std::int16_t>(
                std::lround(sample * peak * std::numeric_limits<std::int16_t>::max())));
        }
    }
    return wave;
}

} // namespace korvath::asset_builder::sounds
