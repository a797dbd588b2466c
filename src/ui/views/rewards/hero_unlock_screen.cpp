/*
 * Shows how far a hero is unlocked, then lets the player hire the hero or boost the progress. The
 * mode picks the visible buttons and the main clip; `PlayShowAnimation` then puts the starting
 * progress on the image and plays that clip. Later stages are reachable by name: filling the
 * progress, taking the premium bonus, changing to the shiny material, playing a button's clip and
 * hiding at the end. Progress and shine are both written into whichever material the hero's image
 * holds at the time, so the material has to be changed before either is written.
 */
#include "ui/views/rewards/hero_unlock_screen.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/core/time.h"
#include "engine/property_animation/property_animation.h"
#include "presentation/audio/global_audio_player.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/routines/coroutine_extention.h"

#include <fmt/format.h>

namespace korvath {

void LevelRewardsHyperCasualHeroUnlockView::OnBind() {
    auto& model = ViewModel();
    Disposables += model.PlayShowAnimation.Subscribe([this] { PlayShowAnimation(); });
    Wire(_hireButton, model.Hire);
    Wire(_boostButton, model.Boost);
    Wire(_closeButton, model.Close);
    _boostProcessingButton->Bind(model.BoostButton);
}

void LevelRewardsHyperCasualHeroUnlockView::OnEnable() {
    // The first pose is applied at the end of the frame in which the view appears, after the other
    // work of enabling it.
    StartRoutine(CoroutineExtention::WaitForEndOfFrameAndStart([this] { ResetView(); }));
}

void LevelRewardsHyperCasualHeroUnlockView::SetViewMode(ViewMode mode) const {
    using enum ViewMode;
    // Boost and close appear together. In OpenPremiumWithBoost, for example, both show along with
    // the premium label, and the hire button is hidden; in Open and OpenAfterBoost none of the
    // three buttons shows.
    const bool offersBoost = mode == OpenWithBoost || mode == OpenPremiumWithBoost;
    _hireButton->Object().SetActive(mode == Hire || mode == HirePremium || mode == HireAfterBoost);
    _boostButton->Object().SetActive(offersBoost);
    _closeButton->Object().SetActive(offersBoost);
    _premiumSubscriptionLabel->SetActive(mode == OpenPremium || mode == OpenPremiumWithBoost ||
                                         mode == HirePremium);
    // The clip must be set before the reset, which samples the clip that the animation holds at
    // that moment.
    _animation->clip = ClipOf(mode);
    ResetView();
}

const AssetRef<PropertyClip>& LevelRewardsHyperCasualHeroUnlockView::ClipOf(ViewMode mode) const {
    switch (mode) {
    case ViewMode::Open:
        return _openAnimation;
    case ViewMode::OpenPremium:
        return _openPremiumAnimation;
    case ViewMode::OpenWithBoost:
        return _openBoostAnimation;
    case ViewMode::OpenPremiumWithBoost:
        return _openPremiumBoostAnimation;
    case ViewMode::OpenAfterBoost:
        return _openAfterBoostAnimation;
    case ViewMode::Hire:
        return _hireAnimation;
    case ViewMode::HirePremium:
        return _hirePremiumAnimation;
    case ViewMode::HireAfterBoost:
        return _hireAfterBoostAnimation;
    }
    // Reached only by a value outside the enum. It gives back the present clip, so SetViewMode
    // leaves the animation as it was.
    return _animation->clip;
}

void LevelRewardsHyperCasualHeroUnlockView::ResetView() const {
    // Sampling at time zero puts the objects into the first pose of each clip without playing it.
    // All three animations must have a clip. The main one comes last, so its value stays wherever
    // the clips set the same property.
    for (const Handle<PropertyAnimation>& animation :
         {_hireButtonAnimation, _boostButtonAnimation, _animation}) {
        animation->clip->Sample(animation->Object(), 0.0f);
    }
}

void LevelRewardsHyperCasualHeroUnlockView::ShowProgress(float progress) const {
    // Halves round to the even number: 0.125 gives 12.5 and shows 12%, while 0.375 gives 37.5 and
    // shows 38%. Only the material's value is limited to the range from 0 to 1; a progress of 1.2
    // reads 120% over a full picture.
    _unlockProgress->SetText(fmt::format("{}%", RoundHalfEvenToInt(progress * 100.0f)));
    _heroImage->material.SetFloat(ImageMaterial::Progress, Clamp01(progress));
}

void LevelRewardsHyperCasualHeroUnlockView::PlayShowAnimation() {
    // A fill still running would write its own progress over the starting one in the next frame.
    _filling.Stop();
    // Has to come before ShowProgress, which writes into the image's present material.
    _heroImage->material = _progressMaterial;
    ShowProgress(ViewModel().CurrentProgress.Value());
    _animation->Play();
}

Routine LevelRewardsHyperCasualHeroUnlockView::Fill() {
    const auto& model = ViewModel();
    // With a duration of one second and frames of 0.4, the steps are 0.4, 0.8 and 1.2 of the way.
    // The last overshoots, so the line after the loop sets the exact end. A duration of zero skips
    // the loop, and with it the division. Both ends are read from the model on every frame, so a
    // change during the fill takes effect at once.
    for (float elapsed = 0.0f; elapsed < _unlockProgressDuration;) {
        elapsed += Time::Delta();
        ShowProgress(Lerp(model.CurrentProgress.Value(), model.NewProgress.Value(),
                          elapsed / _unlockProgressDuration));
        co_await NextFrame();
    }
    ShowProgress(model.NewProgress.Value());
}

Routine LevelRewardsHyperCasualHeroUnlockView::Shine() {
    // Has no end of its own and runs until it is stopped or restarted. The time starts from zero,
    // so each shine begins at the same point.
    for (float time = 0.0f;; time += Time::Delta()) {
        _heroImage->material.SetFloat(ImageMaterial::ShineTime, time);
        co_await NextFrame();
    }
}

void LevelRewardsHyperCasualHeroUnlockView::GetBonus() {
    // The bonus goes first, so that what it changes in the model is there when the progress starts
    // to move.
    ViewModel().GetPremiumBonus.Execute();
    UpdateUnlockProgress();
}

void LevelRewardsHyperCasualHeroUnlockView::ChangeMaterial() {
    // The shine routine writes its time into the image's material, so the shiny one must be in
    // place before it starts.
    _heroImage->material = _shinyMaterial;
    GlobalAudioPlayer::PlaySFX(_shineSound);
    Restart(_shining, Shine());
}

void LevelRewardsHyperCasualHeroUnlockView::PlayHireButtonAnimation() const {
    _hireButtonAnimation->Play();
}

void LevelRewardsHyperCasualHeroUnlockView::PlayBoostButtonAnimation() const {
    _boostButtonAnimation->Play();
}

void LevelRewardsHyperCasualHeroUnlockView::AnimationFinished() const {
    ViewModel().Hide.Execute();
}

// A new mode needs its name here, a clip in ClipOf and a place in the conditions of SetViewMode.
KORVATH_ENUM(LevelRewardsHyperCasualHeroUnlockView::ViewMode, Open, OpenPremium, OpenWithBoost,
             OpenPremiumWithBoost, OpenAfterBoost, Hire, HirePremium, HireAfterBoost);

// `NewProgress` is not described here, because the fill reads it straight from the model.
// `CurrentProgress` is, so changing it redraws the progress without any animation.
KORVATH_DESCRIBE(LevelRewardsHyperCasualHeroUnlockViewModel) {
    Bindings(type)
        .Data("HeroSprite", &Self::HeroSprite)
        .Data("HeroGlowSprite", &Self::HeroGlowSprite)
        .Data("Mode", &Self::Mode)
        .Data("BoostText", &Self::BoostText)
        .Data("CurrentProgress", &Self::CurrentProgress);
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualHeroUnlockView) {
    type.Field("heroImage", &Self::_heroImage)
        .Field("heroGlowImage", &Self::_heroGlowImage)
        .Field("hireButton", &Self::_hireButton)
        .Field("boostButton", &Self::_boostButton)
        .Field("closeButton", &Self::_closeButton)
        .Field("boostValue", &Self::_boostValue)
        .Field("unlockProgress", &Self::_unlockProgress)
        .Field("boostProcessingButton", &Self::_boostProcessingButton)
        .Field("hireButtonAnimation", &Self::_hireButtonAnimation)
        .Field("boostButtonAnimation", &Self::_boostButtonAnimation)
        .Field("animation", &Self::_animation)
        .Field("openAnimation", &Self::_openAnimation)
        .Field("openPremiumAnimation", &Self::_openPremiumAnimation)
        .Field("openBoostAnimation", &Self::_openBoostAnimation)
        .Field("openPremiumBoostAnimation", &Self::_openPremiumBoostAnimation)
        .Field("openAfterBoostAnimation", &Self::_openAfterBoostAnimation)
        .Field("hireAnimation", &Self::_hireAnimation)
        .Field("hirePremiumAnimation", &Self::_hirePremiumAnimation)
        .Field("hireAfterBoostAnimation", &Self::_hireAfterBoostAnimation)
        .Field("shinyMaterial", &Self::_shinyMaterial)
        .Field("progressMaterial", &Self::_progressMaterial)
        .Field("unlockProgressDuration", &Self::_unlockProgressDuration)
        .Field("premiumSubscriptionLabel", &Self::_premiumSubscriptionLabel)
        .Field("shineSound", &Self::_shineSound);
    type.Setter("HeroSprite",
                [](Self& self, const Sprite& sprite) { self._heroImage->sprite = sprite; })
        .Setter("HeroGlowSprite",
                [](Self& self, const Sprite& sprite) { self._heroGlowImage->sprite = sprite; })
        .Setter("Mode", &Self::SetViewMode)
        .Setter("BoostText",
                [](Self& self, const std::string& text) { self._boostValue->SetText(text); })
        .Setter("CurrentProgress", &Self::ShowProgress);
    // These can be called by name, without a command of the model. PlayShowAnimation is not among
    // them, as the model starts it through its own command.
    type.Method("UpdateUnlockProgress", &Self::UpdateUnlockProgress)
        .Method("GetBonus", &Self::GetBonus)
        .Method("ChangeMaterial", &Self::ChangeMaterial)
        .Method("PlayHireButtonAnimation", &Self::PlayHireButtonAnimation)
        .Method("PlayBoostButtonAnimation", &Self::PlayBoostButtonAnimation)
        .Method("AnimationFinished", &Self::AnimationFinished);
}

} // namespace korvath
