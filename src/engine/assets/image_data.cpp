/*
 * Moves pictures between files and memory through the stb libraries, always as four channels.
 * Loading decodes a file and copies the result into a buffer sized by `Blank`. Saving has
 * `EncodePng` build the whole PNG in memory, then streams it to disk.
 */
#include "engine/assets/image_data.h"

#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/assets/asset_error.h"

namespace korvath {
namespace {

constexpr int Channels = 4;

} // namespace

ImageData ImageData::Blank(int width, int height) {
    // Widened before multiplying, so that a large picture does not overflow int. The vector zeroes
    // its bytes: 2x3 gives 24.
    return {width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * Channels)};
}

ImageData LoadImage(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    // Asking for four channels makes the decoded size match `Blank`, whatever the file holds.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load(file.c_str(), &width, &height, nullptr, Channels), stbi_image_free);
    if (!decoded) {
        throw AssetError(
            fmt::format("Cannot read the picture {}: {}", file.string(), stbi_failure_reason()));
    }
    ImageData image = ImageData::Blank(width, height);
    std::copy_n(decoded.get(), image.pixels.size(), image.pixels.begin());
    return image;
}

std::string EncodePng(const ImageData& image) {
    std::string bytes;
    // Captures nothing, as stb takes a plain function pointer; the string travels as `target`.
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    if (image.pixels.empty() || !stbi_write_png_to_func(append, &bytes, image.width, image.height,
                                                        Channels, image.pixels.data(), 0)) {
        throw AssetError(fmt::format("Cannot encode a {}x{} picture", image.width, image.height));
    }
    return bytes;
}

void SavePng(const ImageData& image, const std::filesystem::path& file) {
    // Not checked: if the folder is missing, the write below fails and reports it.
    std::error_code reportedByTheWrite;
    std::filesystem::create_directories(file.parent_path(), reportedByTheWrite);
    std::ofstream stream(file, std::ios::binary);
    if (!(stream << EncodePng(image) << std::flush)) {
        throw AssetError(fmt::format("Cannot write the picture {}", file.string()));
    }
}

} // namespace korvath
