#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace korvath {

class Json;
class Texture;
class VideoDecoder;

/// Names a video asset. Content writes it as the asset's id.
struct VideoClip {
    std::string id;

    static VideoClip FromJson(const Json& json);
    Json ToJson() const;

    explicit operator bool() const { return !id.empty(); }
    bool operator==(const VideoClip&) const = default;
};

/// Plays a video without sound into a texture, in real time. Disabling it stops it.
/// A missing or corrupt video is logged by name, and then no frame ever becomes ready.
class VideoPlayer final : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    const VideoClip& Clip() const { return _clip; }
    /// Stops what is playing.
    void SetClip(VideoClip clip);

    /// Loads the clip. Play and StepForward do this if need be.
    void Prepare();
    bool IsPrepared() const { return _decoder != nullptr; }
    void Play();
    /// Pauses, and shows one more frame at the next update.
    void StepForward();
    /// Rewinds and unloads.
    void Stop();
    bool IsPlaying() const { return _playing; }

    /// With the frame's number, after it has been put in the texture.
    const Event<int>& OnFrameReady() const { return _onFrameReady; }

    /// A plain `Texture` of any size, to which frames are stretched; not a camera's
    /// `RenderTexture`. When there is none, Prepare makes one of the video's size.
    std::shared_ptr<Texture> targetTexture;
    bool isLooping = false;
    bool sendFrameReadyEvents = false;

private:
    void OnUpdate() override;
    void OnDisable() override { Stop(); }
    void Show(int frame);

    VideoClip _clip;
    std::unique_ptr<VideoDecoder> _decoder;
    Event<int> _onFrameReady;
    float _position = 0.0f; ///< In frames.
    int _shownFrame = -1;
    bool _playing = false;
    bool _stepDue = false;
};

} // namespace korvath
