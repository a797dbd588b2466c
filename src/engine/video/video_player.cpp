/*
 * Plays a clip by advancing a position, counted in frames, with real time. Prepare loads the
 * decoder, Play and StepForward set flags, and OnUpdate acts on them and calls Show when the whole
 * frame number changes. Both flags are set only while a decoder exists, which OnUpdate relies on,
 * so Stop clears them together with it.
 */
#include "engine/video/video_player.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/image_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/texture.h"
#include "engine/video/video_decoder.h"

#include <algorithm>

namespace korvath {
namespace {

ImageData Stretched(const ImageData& picture, int width, int height) {
    ImageData stretched = ImageData::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Takes the nearest pixel without blending: from width 4 to 8, column 5 reads column
            // 2.
            std::copy_n(picture.Pixel(x * picture.width / width, y * picture.height / height), 4,
                        stretched.Pixel(x, y));
        }
    }
    return stretched;
}

} // namespace

KORVATH_DESCRIBE(VideoPlayer) {
    type.Property("clip", &Self::Clip, &Self::SetClip)
        .Field("isLooping", &Self::isLooping)
        .Method("Play", &Self::Play);
}

VideoClip VideoClip::FromJson(const Json& json) {
    // Null becomes an empty id, which Prepare treats as no clip.
    return {json.IsNull() ? "" : json.AsString()};
}

Json VideoClip::ToJson() const {
    return id;
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(VideoClip clip) {
    Stop();
    _clip = std::move(clip);
}

void VideoPlayer::Prepare() {
    if (_decoder || !_clip) {
        return;
    }
    Guarded(Object().Name(), [this] {
        // If loading throws, `_decoder` stays null and the player stays unprepared.
        _decoder = std::make_unique<VideoDecoder>(
            Engine::Get<AssetStore>().File(AssetKind::Video, _clip.id));
        if (!targetTexture) {
            ImageData firstFrame;
            // Decoded to learn the video's size. `_shownFrame` stays -1, so frame 0 is still shown
            // and announced later.
            _decoder->Decode(0, firstFrame);
            targetTexture = std::make_shared<Texture>(firstFrame);
        }
    });
}

void VideoPlayer::Play() {
    Prepare();
    _playing = IsPrepared();
}

void VideoPlayer::StepForward() {
    Prepare();
    _playing = false;
    _stepDue = IsPrepared();
}

void VideoPlayer::Stop() {
    _decoder.reset();
    _position = 0.0f;
    // No frame counts as shown, so the next playback shows frame 0 again.
    _shownFrame = -1;
    _playing = false;
    _stepDue = false;
}

void VideoPlayer::OnUpdate() {
    // Cleared as it is read, so several requests before one update advance a single frame.
    if (std::exchange(_stepDue, false)) {
        _position = static_cast<float>(_shownFrame + 1);
    } else if (_playing) {
        // Slow updates skip frames: 0.1 s at 25 frames per second goes from 0 to 2.5 and shows
        // frame 2.
        _position += Time::RealDelta() * _decoder->FramesPerSecond();
    } else {
        return;
    }
    const auto length = static_cast<float>(_decoder->FrameCount());
    if (_position >= length) {
        _playing = _playing && isLooping;
        // With 10 frames, 10.4 wraps to 0.4 when looping; otherwise the last frame, 9, stays.
        _position = isLooping ? std::fmod(_position, length) : length - 1.0f;
    }
    // Updates often come faster than frames, and the same frame is not decoded twice.
    if (FloorToInt(_position) != _shownFrame) {
        Show(FloorToInt(_position));
    }
}

void VideoPlayer::Show(int frame) {
    // Set before the event, because a handler may call Stop, whose reset must not be overwritten.
    _shownFrame = frame;
    if (targetTexture) {
        ImageData picture;
        _decoder->Decode(frame, picture);
        if (picture.width != targetTexture->Width() || picture.height != targetTexture->Height()) {
            // The upload below passes only pixels, so their number has to fit the texture.
            picture = Stretched(picture, targetTexture->Width(), targetTexture->Height());
        }
        targetTexture->Update(picture.pixels);
    }
    if (sendFrameReadyEvents) {
        _onFrameReady.Invoke(frame);
    }
}

} // namespace korvath
