/*
 * Joins two popups to their models: one offers a skill to try, the other a promoted hero, both by
 * way of an advertisement. What a model describes as data under a name reaches the view's setter
 * of the same name, while clicks go back as commands wired in OnBind. The parts that have models
 * of their own, such as the advertisement button, are bound by hand there. The video's auto play
 * and the glint run on as routines, so each is kept in a handle of the view.
 */
#include "ui/views/offers/try_popups.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/offers/offer_popups.h"
#include "ui/views/widgets/skill_preview.h"
#include "utility/localization/localized_text.h"

namespace korvath {

void TrySkillView::OnBind() {
    _skillIconView->Bind(ViewModel().SkillIconViewModel);
    _watchAdProcessingButton->Bind(ViewModel().WatchAdButton);
    Wire(_watchButton, ViewModel().WatchAd);
    // Back and close do the same: both ask the model to hide, and neither touches the
    // advertisement.
    Wire(_backButton, [this] { ViewModel().Hide.Execute(); });
    Wire(_closeButton, [this] { ViewModel().Hide.Execute(); });
}

void TrySkillView::SetPreviewImage(const Sprite& sprite) const {
    // With an empty sprite the whole picture object is switched off, so no blank picture stands in
    // its place.
    _imagePreview->Object().SetActive(static_cast<bool>(sprite));
    _imagePreview->sprite = sprite;
}

void TrySkillView::SetVideoClip(const VideoClip& clip) {
    _videoPreview->SetClip(clip);
    _videoPreview->isLooping = true;
    // The clip and the looping are set before the routine gets the player. Restarting through one
    // handle keeps the routine of an earlier clip from running beside the new one.
    Restart(_autoPlay, AutoPlayVideo(_videoPreview, _videoScreen, _imagePreview));
}

void TryPromoCharacterView::OnBind() {
    _watchAdProcessingButton->Bind(ViewModel().WatchAdButton);
    Wire(_tryButton, ViewModel().WatchAd);
    Wire(_skipButton, [this] { ViewModel().Hide.Execute(); });
}

// Each showing starts a new glint from its beginning, as OnDisable stops the last one.
void TryPromoCharacterView::OnEnable() {
    Restart(_shine, Shine(_promoCharacterImage));
}

KORVATH_DESCRIBE(TrySkillViewModel) {
    Bindings(type)
        .Data("SkillName", &Self::SkillName)
        .Data("SkillPreviewImage", &Self::SkillPreviewImage)
        .Data("SkillPreviewVideoClip", &Self::SkillPreviewVideoClip);
}

KORVATH_DESCRIBE(TrySkillView) {
    type.Field("backButton", &Self::_backButton)
        .Field("closeButton", &Self::_closeButton)
        .Field("watchButton", &Self::_watchButton)
        .Field("watchAdProcessingButton", &Self::_watchAdProcessingButton)
        .Field("skillIconView", &Self::_skillIconView)
        .Field("skillName", &Self::_skillName)
        .Field("imagePreview", &Self::_imagePreview)
        .Field("videoPreview", &Self::_videoPreview)
        .Field("videoScreen", &Self::_videoScreen)
        .Setter("SkillName",
                [](Self& self, const std::string& key) { self._skillName->SetKey(key); })
        .Setter("SkillPreviewImage", &Self::SetPreviewImage)
        .Setter("SkillPreviewVideoClip", &Self::SetVideoClip);
}

KORVATH_DESCRIBE(TryPromoCharacterViewModel) {
    Bindings(type)
        .Data("CurrentCharacterImage", &Self::CurrentCharacterImage)
        .Data("PromoCharacterImage", &Self::PromoCharacterImage);
}

KORVATH_DESCRIBE(TryPromoCharacterView) {
    type.Field("currentCharacterImage", &Self::_currentCharacterImage)
        .Field("promoCharacterImage", &Self::_promoCharacterImage)
        .Field("skipButton", &Self::_skipButton)
        .Field("tryButton", &Self::_tryButton)
        .Field("watchAdProcessingButton", &Self::_watchAdProcessingButton)
        .Setter(
            "CurrentCharacterImage",
            [](Self& self, const Sprite& sprite) { self._currentCharacterImage->sprite = sprite; })
        .Setter("PromoCharacterImage", [](Self& self, const Sprite& sprite) {
            self._promoCharacterImage->sprite = sprite;
        });
}

} // namespace korvath
