#pragma once

#include <memory>
#include <string>

namespace korvath {

struct ImageData;

struct VideoFormat {
    int width = 0;  ///< Pixels; even.
    int height = 0; ///< Pixels; even.
    int framesPerSecond = 30;
    int quality = 40; ///< 0 to 63.
};

/// Turns pictures into an Ogg Theora file without sound. Misuse throws `std::invalid_argument`.
class VideoEncoder {
public:
    explicit VideoEncoder(const VideoFormat& format);
    ~VideoEncoder();

    /// The picture must have the format's size.
    void AddFrame(const ImageData& picture);
    /// The bytes of the file. There must be at least one frame, and none may follow.
    std::string Finish();

private:
    struct Stream;
    std::unique_ptr<Stream> _stream;
};

} // namespace korvath
