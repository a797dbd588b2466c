#pragma once

#include "engine/video/video_player.h"
#include "ui/views/widgets/skill_icon.h"

namespace korvath {

class LocalizedTextMeshController;
class RawImage;

/// Starts the player's clip, if it has one. The still picture stays until the first frame can be
/// drawn in `screen`.
Routine AutoPlayVideo(Handle<VideoPlayer> player, Handle<RawImage> screen, Handle<Image> still);

struct SkillPreviewViewModel final : ComponentViewModelBase {
    ReactiveProperty<std::string> SkillId;
    ReactiveProperty<std::string> SkillName; ///< A phrase's key.
    ReactiveProperty<Sprite> SkillPreviewImage;
    ReactiveProperty<VideoClip> SkillPreviewVideoClip;
    /// What the video is played into. With none, the player makes its own.
    ReactiveProperty<std::shared_ptr<Texture>> RenderTexture;
    korvath::SkillIconViewModel SkillIconViewModel;
};

/// A skill's name and icon over a looping video of it.
class SkillPreviewView final : public ComponentViewBase<SkillPreviewViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override { _skillIconView->Bind(ViewModel().SkillIconViewModel); }
    void OnEnable() override { AutoPlay(); }

    void SetPreviewImage(const Sprite& sprite) const;
    void SetVideoClip(const VideoClip& clip);
    void SetRenderTexture(const std::shared_ptr<Texture>& texture) const;
    void AutoPlay();

    Handle<SkillIconView> _skillIconView;
    Handle<LocalizedTextMeshController> _name;
    Handle<VideoPlayer> _videoPreview;
    Handle<RawImage> _rawImage;
    Handle<Image> _imagePreview;
    RoutineHandle _autoPlay;
};

} // namespace korvath
