/*
 * Pairs two popups with their models. Pictures, a phrase's key and a clip go from model to view,
 * and the wish to watch an advertisement comes back through `WatchAd`. Hiding uses a command
 * inherited from the popup base, so neither model declares one.
 */
#pragma once

#include "engine/canvas/sprite.h"
#include "engine/video/video_player.h"
#include "ui/bindings/view_base.h"
#include "ui/views/widgets/processing_button.h"
#include "ui/views/widgets/skill_icon.h"

#include <string>

namespace korvath {

class Image;
class LocalizedTextMeshController;
class RawImage;
class VideoPlayer;

struct TrySkillViewModel final : PopupViewModelBase {
    ReactiveProperty<Sprite> SkillPreviewImage;
    ReactiveProperty<VideoClip> SkillPreviewVideoClip;
    ReactiveProperty<std::string> SkillName; ///< A phrase's key.
    // Not described as data for binding, so changing it calls no setter of the view.
    ReactiveProperty<std::string> SkillId;
    // The field bears the name of its type, so the type is written with its namespace to keep the
    // two apart.
    korvath::SkillIconViewModel SkillIconViewModel;
    ProcessingButtonViewModel WatchAdButton;
    ActionCommand WatchAd;
};

/// A skill the hero does not have yet, to be tried after an advertisement.
class TrySkillView final : public PopupViewBase<TrySkillViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void SetPreviewImage(const Sprite& sprite) const;
    void SetVideoClip(const VideoClip& clip);

    Handle<Button> _backButton;
    Handle<Button> _closeButton;
    Handle<Button> _watchButton;
    Handle<ProcessingButtonView> _watchAdProcessingButton;
    Handle<SkillIconView> _skillIconView;
    Handle<LocalizedTextMeshController> _skillName;
    Handle<Image> _imagePreview;
    Handle<VideoPlayer> _videoPreview;
    Handle<RawImage> _videoScreen;
    // Belongs to the clip set last; SetVideoClip restarts it for each new clip.
    RoutineHandle _autoPlay;
};

struct TryPromoCharacterViewModel final : PopupViewModelBase {
    ReactiveProperty<Sprite> CurrentCharacterImage;
    ReactiveProperty<Sprite> PromoCharacterImage;
    ProcessingButtonViewModel WatchAdButton;
    ActionCommand WatchAd;
};

/// The hero the player has beside the one on promotion, which a glint keeps passing over.
class TryPromoCharacterView final : public PopupViewBase<TryPromoCharacterViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void OnEnable() override;
    // The glint has no use while the popup is hidden, and OnEnable starts another.
    void OnDisable() override { _shine.Stop(); }

    Handle<Image> _currentCharacterImage;
    Handle<Image> _promoCharacterImage;
    Handle<Button> _skipButton;
    Handle<Button> _tryButton;
    Handle<ProcessingButtonView> _watchAdProcessingButton;
    RoutineHandle _shine;
};

} // namespace korvath
