#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvath {

/// A picture in memory: four bytes a pixel (sRGB red, green, blue; straight alpha), top row first.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// A picture of that size, transparent black.
    static ImageData Blank(int width, int height);

    std::uint8_t* Pixel(int x, int y) { return &pixels[Offset(x, y)]; }
    const std::uint8_t* Pixel(int x, int y) const { return &pixels[Offset(x, y)]; }

private:
    std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 4; }
};

/// Reads a PNG or JPEG file. Throws an `AssetError` that names the file.
ImageData LoadImage(const std::filesystem::path& file);
/// The bytes of a PNG file of the picture.
std::string EncodePng(const ImageData& image);
/// Writes a PNG file, making its folder if need be. Throws an `AssetError` that names the file.
void SavePng(const ImageData& image, const std::filesystem::path& file);

} // namespace korvath
