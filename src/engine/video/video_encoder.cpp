/*
 * Encodes pictures with libtheora and wraps the packets in Ogg pages, collected in memory. Output
 * runs one frame behind input: AddFrame first writes the previous frame and then submits its own,
 * and Finish writes the last one. The delay is needed because the final frame must be marked as
 * such when its packet is fetched.
 */
#include "engine/video/video_encoder.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include <theora/theoraenc.h>

#include "engine/assets/image_data.h"
#include "engine/video/video_color.h"

namespace korvath {
namespace {

/// Frames are coded in whole blocks; the picture sits in the top left corner.
int PaddedToBlocks(int pixels) {
    constexpr int blockSize = 16;
    // Rounds up: 16 stays 16, 17 becomes 32 and 1080 becomes 1088.
    return (pixels + blockSize - 1) / blockSize * blockSize;
}

} // namespace

struct VideoEncoder::Stream {
    explicit Stream(const VideoFormat& videoFormat) : format(videoFormat) {
        th_info info;
        th_info_init(&info);
        info.frame_width = PaddedToBlocks(format.width);
        info.frame_height = PaddedToBlocks(format.height);
        // The true size is stored beside the padded one, so that players can crop the padding.
        info.pic_width = format.width;
        info.pic_height = format.height;
        info.fps_numerator = format.framesPerSecond;
        info.fps_denominator = 1;
        // Colour at half resolution both ways, which AddFrame's step of 2 must match.
        info.pixel_fmt = TH_PF_420;
        info.quality = format.quality;
        encoder = th_encode_alloc(&info);
        if (!encoder) {
            // A throwing constructor skips ~Stream, so this comes before the Ogg stream is set up.
            throw std::invalid_argument("The video's size, rate or quality is out of range");
        }
        // The file has a single stream, so its serial number need not differ from another's.
        ogg_stream_init(&pages, 1);
    }

    ~Stream() {
        ogg_stream_clear(&pages);
        th_encode_free(encoder);
    }

    // Has to run before the first frame. Each call yields one header packet, until 0 says that
    // none are left.
    void WriteHeaders() {
        th_comment comment;
        th_comment_init(&comment);
        ogg_packet packet;
        while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
            Write(packet);
        }
        th_comment_clear(&comment);
    }

    /// Writes the frame last submitted; only the next call tells whether it was the final one.
    void WritePendingFrame(bool isFinal) {
        ogg_packet packet;
        // Yields nothing before the first frame, so AddFrame can call this every time.
        while (th_encode_packetout(encoder, isFinal, &packet) > 0) {
            Write(packet);
        }
    }

    void Write(ogg_packet& packet) {
        ogg_stream_packetin(&pages, &packet);
        ogg_page page;
        // Flushing gives each packet pages of its own, and a large packet several. This also keeps
        // the first header alone on the opening page, as Ogg requires.
        while (ogg_stream_flush(&pages, &page) != 0) {
            bytes.append(page.header, page.header + page.header_len);
            bytes.append(page.body, page.body + page.body_len);
        }
    }

    VideoFormat format;
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state pages{};
    std::string bytes;
};

VideoEncoder::VideoEncoder(const VideoFormat& format) : _stream(std::make_unique<Stream>(format)) {
    _stream->WriteHeaders();
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::AddFrame(const ImageData& picture) {
    if (picture.width != _stream->format.width || picture.height != _stream->format.height) {
        throw std::invalid_argument("A frame differs in size from its video");
    }
    // Must precede the submission below, which would otherwise replace a frame not yet written.
    _stream->WritePendingFrame(false);

    const auto colorAt = [&](int x, int y) {
        const auto* pixel =
            picture.Pixel(std::min(x, picture.width - 1), std::min(y, picture.height - 1));
        return video_color::FromRgb({pixel[0], pixel[1], pixel[2]});
    };
    // Has to outlive the submission, since `planes` only points into it.
    std::array<std::vector<std::uint8_t>, 3> samples;
    th_ycbcr_buffer planes;
    for (int plane = 0; plane < 3; ++plane) {
        const int step = plane == 0 ? 1 : 2;
        const int width = PaddedToBlocks(picture.width) / step;
        const int height = PaddedToBlocks(picture.height) / step;
        for (int y = 0; y < height * step; y += step) {
            for (int x = 0; x < width * step; x += step) {
                const glm::vec3 color =
                    (colorAt(x, y) + colorAt(x + step - 1, y + step - 1)) / 2.0f;
                samples[plane].push_back(video_color::RoundToByte(color[plane]));
            }
        }
        // Taken once the vector is full, because growing it could move the data. Rows are packed,
        // so the stride equals the width.
        planes[plane] = {width, height, width, samples[plane].data()};
    }
    // Also refuses a frame added after Finish, when the stream has been closed.
    if (th_encode_ycbcr_in(_stream->encoder, planes) != 0) {
        throw std::invalid_argument("The video takes no more frames");
    }
}

std::string VideoEncoder::Finish() {
    _stream->WritePendingFrame(true);
    return std::move(_stream->bytes);
}

} // namespace korvath
