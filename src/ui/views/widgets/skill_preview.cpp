/*
 * Shows a still picture of a skill until its video has a frame to draw, then swaps the two. A new
 * clip and enabling the view both restart the same routine, which first brings the still back and
 * hides the video screen.
 */
#include "ui/views/widgets/skill_preview.h"

#include "engine/canvas/graphics/image.h"
#include "engine/render/texture.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/localization/localized_text.h"

namespace korvath {

Routine AutoPlayVideo(Handle<VideoPlayer> player, Handle<RawImage> screen, Handle<Image> still) {
    // Hidden before the clip is checked, so without a clip the still remains the only picture.
    screen->SetEnabled(false);
    if (!player->Clip()) {
        co_return;
    }
    // The flag and the subscription live in the coroutine's frame, so the references captured
    // below stay valid across the wait.
    bool isFrameReady = false;
    const Subscription listening =
        player->OnFrameReady().Subscribe([&](int) { isFrameReady = true; });
    const bool wasSending = std::exchange(player->sendFrameReadyEvents, true);
    player->Prepare();
    player->StepForward();
    co_await Until([&] { return isFrameReady; });

    player->sendFrameReadyEvents = wasSending;
    // Read only after a frame has arrived, because a player that was given no texture makes its
    // own.
    screen->texture = player->targetTexture;
    screen->SetEnabled(true);
    still->Object().SetActive(false);
    player->Play();
}

// An empty sprite hides the picture's object instead of drawing a blank image.
void SkillPreviewView::SetPreviewImage(const Sprite& sprite) const {
    _imagePreview->Object().SetActive(static_cast<bool>(sprite));
    _imagePreview->sprite = sprite;
}

void SkillPreviewView::SetVideoClip(const VideoClip& clip) {
    _videoPreview->SetClip(clip);
    _videoPreview->isLooping = true;
    AutoPlay();
}

// Player and screen must share one texture. A null one is ignored and leaves both as they were.
void SkillPreviewView::SetRenderTexture(const std::shared_ptr<Texture>& texture) const {
    if (texture) {
        _videoPreview->targetTexture = _rawImage->texture = texture;
    }
}

// Setting the same sprite again looks redundant, but it reactivates the still that an earlier run
// switched off.
void SkillPreviewView::AutoPlay() {
    SetPreviewImage(_imagePreview->sprite);
    Restart(_autoPlay, AutoPlayVideo(_videoPreview, _rawImage, _imagePreview));
}

KORVATH_DESCRIBE(SkillPreviewViewModel) {
    Bindings(type)
        .Data("SkillName", &Self::SkillName)
        .Data("SkillPreviewImage", &Self::SkillPreviewImage)
        .Data("SkillPreviewVideoClip", &Self::SkillPreviewVideoClip)
        .Data("RenderTexture", &Self::RenderTexture);
}

KORVATH_DESCRIBE(SkillPreviewView) {
    type.Field("skillIconView", &Self::_skillIconView)
        .Field("name", &Self::_name)
        .Field("videoPreview", &Self::_videoPreview)
        .Field("rawImage", &Self::_rawImage)
        .Field("imagePreview", &Self::_imagePreview)
        .Setter("SkillName", [](Self& self, const std::string& key) { self._name->SetKey(key); })
        .Setter("SkillPreviewImage", &Self::SetPreviewImage)
        .Setter("SkillPreviewVideoClip", &Self::SetVideoClip)
        .Setter("RenderTexture", &Self::SetRenderTexture);
}

} // namespace korvath
