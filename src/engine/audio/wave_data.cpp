/*
 * Converts between WAV files and 16-bit samples in memory. A file is a 12-byte header followed by
 * chunks, each a four-letter name, a size and a body; one chunk describes the format and another
 * holds the samples. LoadWave reads the whole file and searches it in memory, while WaveDuration
 * steps through the chunks on disk and skips the samples. Both count whole frames and share one
 * division. EncodeWave builds the chunks from the inside out.
 */
#include "engine/audio/wave_data.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "engine/assets/asset_error.h"

namespace korvath {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV data is copied as it lies");

constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t FileHeaderSize = 12;
constexpr std::uint16_t PcmEncoding = 1;

// Copied byte for byte from and to the file, so the order and widths of the fields must stay the
// file's: 2 + 2 + 4 + 4 + 2 + 2 gives 16 bytes without padding.
struct FormatChunk {
    std::uint16_t encoding;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t bytesPerSecond;
    std::uint16_t bytesPerFrame;
    std::uint16_t bitsPerSample;
};

template <class Value>
Value ReadAs(std::string_view bytes) {
    // Copied instead of read through a cast pointer, since a value in a file may lie at an
    // unaligned address.
    Value value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

template <class Value>
std::string BytesOf(const Value* values, std::size_t count = 1) {
    return {reinterpret_cast<const char*>(values), count * sizeof(Value)};
}

std::string Chunk(std::string name, const std::string& body) {
    const auto size = static_cast<std::uint32_t>(body.size());
    return name + BytesOf(&size) + body;
}

// The name must have four letters, because the size is read right after it.
std::optional<std::string_view> FindChunk(std::string_view bytes, std::string_view name) {
    std::size_t offset = FileHeaderSize;
    while (offset + ChunkHeaderSize <= bytes.size()) {
        const std::size_t size = ReadAs<std::uint32_t>(bytes.substr(offset + name.size()));
        // substr stops at the end of the file, so a body that was cut short comes out smaller than
        // its stated size and is refused below.
        const std::string_view body = bytes.substr(offset + ChunkHeaderSize, size);
        if (bytes.substr(offset).starts_with(name) && body.size() == size) {
            return body;
        }
        // A body of odd length is followed by a padding byte: a size of 5 takes up 8 + 5 + 1 = 14
        // bytes.
        offset += ChunkHeaderSize + size + size % 2;
    }
    return std::nullopt;
}

bool IsPlayable(const FormatChunk& format) {
    return format.encoding == PcmEncoding && format.bitsPerSample == 16 &&
           (format.channels == 1 || format.channels == 2) && format.sampleRate >= 4000 &&
           format.sampleRate <= 192'000;
}

float DurationOf(std::size_t samples, int channels, int sampleRate) {
    return static_cast<float>(samples) / static_cast<float>(channels * sampleRate);
}

AssetError NotWhole(const std::filesystem::path& file) {
    return AssetError(fmt::format("{} is not a whole WAV file", file.string()));
}

AssetError NotPlayable(const std::filesystem::path& file) {
    return AssetError(fmt::format("{} holds no 16-bit mono or stereo sound", file.string()));
}

} // namespace

float WaveData::Duration() const {
    return DurationOf(samples.size(), channels, sampleRate);
}

WaveData LoadWave(const std::filesystem::path& file) {
    std::error_code unreadable;
    const std::uintmax_t size = std::filesystem::file_size(file, unreadable);
    // Read into what becomes the samples: a tune is too large to be held twice.
    std::vector<std::int16_t> samples(unreadable ? 0 : size / 2 + 1);
    char* const contents = reinterpret_cast<char*>(samples.data());
    std::ifstream stream(file, std::ios::binary);
    stream.read(contents, std::ssize(samples) * 2);
    // For a readable file the buffer is one or two bytes larger than the contents, so the read
    // stops early and marks the stream as failed; gcount tells what arrived.
    const std::string_view bytes(contents, static_cast<std::size_t>(stream.gcount()));
    const auto formatBytes = FindChunk(bytes, "fmt ");
    const auto data = FindChunk(bytes, "data");
    if (!bytes.starts_with("RIFF") || !data || !formatBytes ||
        formatBytes->size() < sizeof(FormatChunk)) {
        throw NotWhole(file);
    }
    const auto format = ReadAs<FormatChunk>(*formatBytes);
    // The division runs only for a playable format, so a channel count of zero never reaches it.
    // Stereo data of 10 bytes holds 2 whole frames.
    const std::size_t frames =
        IsPlayable(format) ? data->size() / sizeof(std::int16_t) / format.channels : 0;
    if (frames == 0) {
        throw NotPlayable(file);
    }
    // The views point into the buffer that is overwritten here, so the format had to be copied out
    // first. Source and target may overlap, which memcpy does not allow.
    std::memmove(contents, data->data(), data->size());
    samples.resize(frames * format.channels);
    return {static_cast<int>(format.sampleRate), format.channels, std::move(samples)};
}

float WaveDuration(const std::filesystem::path& file) {
    std::error_code unreadable;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, unreadable);
    std::ifstream stream(file, std::ios::binary);
    std::string header(FileHeaderSize, '\0');
    if (unreadable || !stream.read(header.data(), std::ssize(header)) ||
        !header.starts_with("RIFF")) {
        throw NotWhole(file);
    }
    std::optional<FormatChunk> format;
    std::optional<std::uint32_t> dataSize;
    std::string chunk(ChunkHeaderSize, '\0');
    while (!(format && dataSize) && stream.read(chunk.data(), std::ssize(chunk))) {
        const auto size = ReadAs<std::uint32_t>(std::string_view(chunk).substr(4));
        // A chunk that claims more than the file holds ends the search. This also keeps the body
        // allocated below within the file's size.
        if (static_cast<std::uintmax_t>(stream.tellg()) + size > fileSize) {
            break;
        }
        if (chunk.starts_with("fmt ") && size >= sizeof(FormatChunk)) {
            std::string body(size, '\0');
            stream.read(body.data(), size);
            format = ReadAs<FormatChunk>(body);
            stream.seekg(size % 2, std::ios::cur);
        } else {
            dataSize = chunk.starts_with("data") ? std::optional(size) : dataSize;
            stream.seekg(size + size % 2, std::ios::cur);
        }
    }
    if (!format || !dataSize) {
        throw NotWhole(file);
    }
    const std::size_t frames =
        IsPlayable(*format) ? *dataSize / sizeof(std::int16_t) / format->channels : 0;
    if (frames == 0) {
        throw NotPlayable(file);
    }
    return DurationOf(frames * format->channels, format->channels,
                      static_cast<int>(format->sampleRate));
}

std::string EncodeWave(const WaveData& wave) {
    const auto bytesPerFrame = static_cast<std::uint16_t>(wave.channels * sizeof(std::int16_t));
    const FormatChunk format{.encoding = PcmEncoding,
                             .channels = static_cast<std::uint16_t>(wave.channels),
                             .sampleRate = static_cast<std::uint32_t>(wave.sampleRate),
                             .bytesPerSecond =
                                 static_cast<std::uint32_t>(wave.sampleRate) * bytesPerFrame,
                             .bytesPerFrame = bytesPerFrame,
                             .bitsPerSample = 16};
    // Each size counts only what follows its own header. Three mono samples make a 14-byte data
    // chunk and a 24-byte format chunk, so the outer size is 4 + 24 + 14 = 42 and the file has 50
    // bytes.
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", BytesOf(&format)) +
                             Chunk("data", BytesOf(wave.samples.data(), wave.samples.size())));
}

} // namespace korvath
