#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvath {

struct ImageData;

/// Reads the pictures of a short Ogg Theora file, which it keeps in memory. Sound is ignored.
class VideoDecoder {
public:
    /// Throws an `AssetError` that names the file unless it holds at least one frame of video.
    explicit VideoDecoder(const std::filesystem::path& file);
    ~VideoDecoder();

    int FrameCount() const { return static_cast<int>(_frames.size()); }
    float FramesPerSecond() const;
    /// Decodes frame `index`, which must exist. Going forward is cheap; going back starts over.
    void Decode(int index, ImageData& picture);

private:
    struct Codec;

    std::unique_ptr<Codec> _codec;
    std::vector<std::string> _frames;
    int _nextFrame = 0;
};

} // namespace korvath
