#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvath {

/// Sound in memory, as 16-bit samples with the channels interleaved.
struct WaveData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    /// Seconds.
    float Duration() const;
};

/// Reads a 16-bit PCM WAV file of one or two channels. Throws an `AssetError` that names the file.
WaveData LoadWave(const std::filesystem::path& file);
/// The seconds that such a file lasts, as `LoadWave(file).Duration()` gives them, from its chunks'
/// headers alone. Throws likewise.
float WaveDuration(const std::filesystem::path& file);
/// The bytes of a WAV file of the sound.
std::string EncodeWave(const WaveData& wave);

} // namespace korvath
