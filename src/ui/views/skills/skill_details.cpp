/*
 * Fills the panel for the selected skill and runs its unlock sequence. Named data from the view
 * model goes through the setters listed at the end, while its commands open, close and animate the
 * panel. A press on the unlock button sends the skill's id out through TryUnlock and changes
 * nothing here. The animation starts when PlayUnlockAnimation is executed on the model, and it
 * ends by sending the same id back through UnlockAnimationFinished. Both routines, for the video
 * and for the unlocking, are held in handles so that they can be restarted.
 */
#include "ui/views/skills/skill_details.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/core/time.h"
#include "engine/property_animation/property_animation.h"
#include "presentation/audio/global_audio_player.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/style/view_behaviours.h"
#include "ui/views/widgets/skill_preview.h"
#include "utility/localization/localized_text.h"

namespace korvath {
namespace {

// In seconds of real time, between the slot being full and the level-up effects.
constexpr float PauseAfterFill = 0.1f;

} // namespace

void SkillDetailsView::OnBind() {
    SkillDetailsViewModel& model = ViewModel();
    _skillIconView->Bind(model.SkillIconViewModel);
    Disposables += model.Show.Subscribe([this] { Show(); });
    Disposables += model.Hide.Subscribe([this] { Hide(); });
    Disposables +=
        model.PlayUnlockAnimation.Subscribe([this] { Restart(_unlocking, PlayUnlockAnimation()); });
    Disposables += model.ComboViewModels.Subscribe([this](const auto& steps) { ShowCombo(steps); });
    // The button executes the model's command, not the private Hide(), so other subscribers to
    // that command hear of the closing too.
    Wire(_backButton, model.Hide);
    Wire(_unlockButton, [this] { UnlockButton_OnClick(); });
}

void SkillDetailsView::Show() const {
    _root->SetActive(true);
    _scrollHint->SetActive(true);
}

// An empty key switches the label's object off and leaves the previous key in it.
void SkillDetailsView::SetDescription(const std::string& key) const {
    _description->Object().SetActive(!key.empty());
    if (!key.empty()) {
        _description->SetKey(key);
    }
}

void SkillDetailsView::SetPreviewImage(const Sprite& sprite) const {
    _imagePreview->Object().SetActive(static_cast<bool>(sprite));
    _imagePreview->sprite = sprite;
}

void SkillDetailsView::SetVideoClip(const VideoClip& clip) {
    _videoPreview->SetClip(clip);
    _videoPreview->isLooping = true;
    // The last video hid the picture, and its last frame is still on the surface.
    SetPreviewImage(_imagePreview->sprite);
    // The surface goes off before the old routine is stopped and stays off here. AutoPlayVideo is
    // given both the surface and the picture, to change over between them.
    _videoSurface->SetEnabled(false);
    _autoPlay.Stop();
    // With the panel inactive, the clip is set but no playback routine is begun.
    if (_root->IsActiveInHierarchy()) {
        Restart(_autoPlay, AutoPlayVideo(_videoPreview, _videoSurface, _imagePreview));
    }
}

// The two are exclusive: Locked shows the locked view, CanUpgrade shows the button, and any other
// state hides both.
void SkillDetailsView::SetState(SkillUpgradeState state) const {
    _lockedSkillView->SetActive(state == SkillUpgradeState::Locked);
    _unlockButton->Object().SetActive(state == SkillUpgradeState::CanUpgrade);
}

void SkillDetailsView::ShowCombo(const SkillDetailsViewModel::ComboSteps& steps) {
    _comboViews.Clear();
    for (const std::shared_ptr<SkillComboViewModel>& step : steps) {
        _comboViews.Add(ComponentFactory(), *step, _combosParent);
    }
}

// Reads the id from the selected slot's view, not from the model's SkillId, so a slot must be
// selected by the time the button can be pressed.
void SkillDetailsView::UnlockButton_OnClick() const {
    ViewModel().TryUnlock.Execute(ViewModel().SkillView.Value()->SkillId());
}

Routine SkillDetailsView::PlayUnlockAnimation() {
    // A second finger that was already down can still change the selection, or rebuild the tree.
    const Handle<SkillView> slot = ViewModel().SkillView.Value();
    // A copy, because SkillId() returns a reference into the slot, and the slot may be gone before
    // the id is sent at the end.
    const std::string skillId = slot->SkillId();
    const auto fillSlot = [slot](float amount) {
        if (slot) {
            slot->SkillLevelUpBackground().fillAmount = amount;
        }
    };

    // Hidden before the first wait, so that a second press cannot ask for the same unlock while
    // the slot fills.
    _unlockButton->Object().SetActive(false);
    // With a duration of 0.4 and frames of 0.25 s, the first pass fills 0.625 of the slot, and the
    // second brings the time to 0.5, past the end, and is the last. A duration of zero skips the
    // loop.
    for (float time = 0.0f; time < _levelUpFxDuration;) {
        co_await NextFrame();
        time += Time::RealDelta();
        fillSlot(InverseLerp(0.0f, _levelUpFxDuration, time));
    }
    co_await RealSeconds(PauseAfterFill);

    // The slot is tested again after the waits. If it is gone, the sound, the screen animation and
    // the final command still go ahead.
    if (slot) {
        slot->PlayLevelUpAnimation();
    }
    GlobalAudioPlayer::PlaySFX(_levelUpSound);
    co_await AnimationExtensions::PlayUnscaled(_levelUpScreenAnimation);
    // Empties the fill before reporting, so that the slot is back to its normal look when
    // listeners react to the end.
    fillSlot(0.0f);
    ViewModel().UnlockAnimationFinished.Execute(skillId);
}

KORVATH_DESCRIBE(SkillDetailsViewModel) {
    // These names must match the setters in the view's description below. SkillState is published
    // as "SkillUpgradeState", not under its member name.
    Bindings(type)
        .Data("SkillName", &Self::SkillName)
        .Data("SkillDescription", &Self::SkillDescription)
        .Data("Price", &Self::Price)
        .Data("SkillPreviewImage", &Self::SkillPreviewImage)
        .Data("SkillPreviewVideoClip", &Self::SkillPreviewVideoClip)
        .Data("SkillUpgradeState", &Self::SkillState);
}

KORVATH_DESCRIBE(SkillDetailsView) {
    type.Field("root", &Self::_root)
        .Field("backButton", &Self::_backButton)
        .Field("skillIconView", &Self::_skillIconView)
        .Field("scrollHint", &Self::_scrollHint)
        .Field("name", &Self::_name)
        .Field("description", &Self::_description)
        .Field("unlockButton", &Self::_unlockButton)
        .Field("priceLabel", &Self::_priceLabel)
        .Field("lockedSkillView", &Self::_lockedSkillView)
        .Field("videoPreview", &Self::_videoPreview)
        .Field("videoSurface", &Self::_videoSurface)
        .Field("imagePreview", &Self::_imagePreview)
        .Field("levelUpScreenAnimation", &Self::_levelUpScreenAnimation)
        .Field("levelUpFxDuration", &Self::_levelUpFxDuration)
        .Field("levelUpSound", &Self::_levelUpSound)
        .Field("combosParent", &Self::_combosParent)
        .Setter("SkillName", [](Self& self, const std::string& key) { self._name->SetKey(key); })
        .Setter("SkillDescription", &Self::SetDescription)
        .Setter("Price",
                [](Self& self, int price) { self._priceLabel->SetText(std::to_string(price)); })
        .Setter("SkillPreviewImage", &Self::SetPreviewImage)
        .Setter("SkillPreviewVideoClip", &Self::SetVideoClip)
        .Setter("SkillUpgradeState", &Self::SetState);
}

} // namespace korvath
