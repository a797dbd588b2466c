/*
 * Splits an Ogg file into Theora packets at once, and decodes them into RGBA pictures on demand.
 * The constructor feeds the leading packets to libtheora as headers and keeps the rest as frames.
 * A frame may build on those before it, so Decode feeds packets strictly in order, and
 * `_nextFrame` records how far the decoder has come.
 */
#include "engine/video/video_decoder.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <theora/theoradec.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/image_data.h"
#include "engine/video/video_color.h"

namespace korvath {
namespace {

// Limits the memory a file's header can make the decoder allocate.
constexpr unsigned LongestSide = 4096;

bool BeginsVideo(const ogg_page& page) {
    const std::string_view body(reinterpret_cast<const char*>(page.body), page.body_len);
    // Only the page that opens a stream counts, not a later one that happens to hold the same
    // bytes.
    return ogg_page_bos(&page) && body.starts_with("\x80theora");
}

/// The packets of the file's first video stream.
std::vector<std::string> ReadPackets(const std::filesystem::path& file) {
    std::ostringstream contents;
    contents << std::ifstream(file, std::ios::binary).rdbuf();
    const std::string_view bytes = contents.view();
    // A file that cannot be opened also ends up here; the constructor then reports it for having
    // no frames.
    if (bytes.empty()) {
        return {};
    }
    ogg_sync_state reader;
    ogg_sync_init(&reader);
    const auto size = static_cast<long>(bytes.size());
    // The whole file goes in at once, so the page loop never has to refill the reader.
    std::memcpy(ogg_sync_buffer(&reader, size), bytes.data(), bytes.size());
    ogg_sync_wrote(&reader, size);

    std::vector<std::string> packets;
    // Zeroed so that clearing it below is valid even when no video stream was found.
    ogg_stream_state stream{};
    bool found = false;
    for (ogg_page page; ogg_sync_pageout(&reader, &page) == 1;) {
        if (!found && BeginsVideo(page)) {
            found = ogg_stream_init(&stream, ogg_page_serialno(&page)) == 0;
        }
        // The stream refuses pages with another serial number, which leaves out sound and further
        // videos.
        if (!found || ogg_stream_pagein(&stream, &page) != 0) {
            continue;
        }
        // A page can complete several packets or none; the stream joins those that span pages. The
        // bytes are copied because libogg reuses its buffers.
        for (ogg_packet packet; ogg_stream_packetout(&stream, &packet) == 1;) {
            packets.emplace_back(packet.packet, packet.packet + packet.bytes);
        }
    }
    ogg_stream_clear(&stream);
    ogg_sync_clear(&reader);
    return packets;
}

// Points into `bytes` without copying, so the string must outlive the packet and stay unchanged.
ogg_packet PacketOver(std::string& bytes, bool isFirst = false) {
    return {.packet = reinterpret_cast<unsigned char*>(bytes.data()),
            .bytes = static_cast<long>(bytes.size()),
            .b_o_s = isFirst};
}

} // namespace

// Owns libtheora's state. `setup` and `decoder` may still be null on destruction, which their free
// functions accept.
struct VideoDecoder::Codec {
    Codec() {
        th_info_init(&info);
        th_comment_init(&comment);
    }

    ~Codec() {
        th_decode_free(decoder);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
    }

    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file) : _codec(std::make_unique<Codec>()) {
    for (std::string& bytes : ReadPackets(file)) {
        // The width stays 0 until the identification header is read, and libtheora accepts that
        // header only from a packet marked as first.
        ogg_packet packet = PacketOver(bytes, _codec->info.frame_width == 0);
        // A result of 0 means that the first frame has arrived. From then on `_frames` is not
        // empty, and the header call is skipped.
        const bool isHeader = _frames.empty() && th_decode_headerin(&_codec->info, &_codec->comment,
                                                                    &_codec->setup, &packet) != 0;
        if (!isHeader) {
            _frames.push_back(std::move(bytes));
        }
    }
    // An oversized video gets no decoder and so fails with the same error as a broken one.
    if (_codec->info.frame_width <= LongestSide && _codec->info.frame_height <= LongestSide) {
        _codec->decoder = th_decode_alloc(&_codec->info, _codec->setup);
    }
    if (!_codec->decoder || _frames.empty()) {
        throw AssetError(fmt::format("{} is not a playable Ogg Theora video", file.string()));
    }
}

VideoDecoder::~VideoDecoder() = default;

float VideoDecoder::FramesPerSecond() const {
    // A ratio, because rates need not be whole: 30000 / 1001 is about 29.97.
    return static_cast<float>(_codec->info.fps_numerator) /
           static_cast<float>(_codec->info.fps_denominator);
}

void VideoDecoder::Decode(int index, ImageData& picture) {
    // The first frame is always a key frame, so the decoder needs no reset.
    if (index < _nextFrame - 1) {
        _nextFrame = 0;
    }
    for (; _nextFrame <= index; ++_nextFrame) {
        const ogg_packet packet = PacketOver(_frames.at(_nextFrame));
        th_decode_packetin(_codec->decoder, &packet, nullptr);
    }
    th_ycbcr_buffer planes;
    // The planes point into the decoder's own memory and hold only until the next packet, so the
    // pixels are converted at once.
    th_decode_ycbcr_out(_codec->decoder, planes);

    const th_info& info = _codec->info;
    picture = ImageData::Blank(static_cast<int>(info.pic_width), static_cast<int>(info.pic_height));
    // Colour planes may have half the resolution in either direction. A shift of 1 then maps
    // columns 4 and 5 to colour column 2.
    const int chromaShiftX = planes[1].width < planes[0].width ? 1 : 0;
    const int chromaShiftY = planes[1].height < planes[0].height ? 1 : 0;
    for (int y = 0; y < picture.height; ++y) {
        // The coded frame can be larger than the picture, so rows and columns are offset to the
        // visible part.
        const int row = y + static_cast<int>(info.pic_y);
        const std::uint8_t* luma = planes[0].data + row * planes[0].stride;
        const std::uint8_t* blue = planes[1].data + (row >> chromaShiftY) * planes[1].stride;
        const std::uint8_t* red = planes[2].data + (row >> chromaShiftY) * planes[2].stride;
        for (int x = 0; x < picture.width; ++x) {
            const int column = x + static_cast<int>(info.pic_x);
            const glm::vec3 rgb = video_color::ToRgb(
                {luma[column], blue[column >> chromaShiftX], red[column >> chromaShiftX]});
            std::uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = video_color::RoundToByte(rgb.r);
            pixel[1] = video_color::RoundToByte(rgb.g);
            pixel[2] = video_color::RoundToByte(rgb.b);
            pixel[3] = 255;
        }
    }
}

} // namespace korvath
