/*
 * Draws health as two fills, a main one that moves on a hit and a trailing one that catches up
 * after a delay, with a separator that swells meanwhile. SetConfiguration and OnEnable both lead
 * to TryActivate, which sets the bar up once; from then on SetHealth maps the value, updates the
 * low-health warning and restarts SetImpact. The opening, impact and warning animations live in
 * separate containers, so the warning can blink on while the others are cut short. They share
 * _currentHealth and the two sliders, and a new impact starts from wherever the sliders were left.
 */
#include "ui/views/battle/health_bar.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

void SetColors(Image& image, Color left, Color right) {
    image.material.SetColor(ImageMaterial::Color1, left);
    image.material.SetColor(ImageMaterial::Color2, right);
}

// Only the two ends of the gradient are used; keys between them do not show.
void SetGradient(Image& image, const Gradient& gradient) {
    SetColors(image, gradient.Evaluate(0.0f), gradient.Evaluate(1.0f));
}

} // namespace

// Keeps a copy, so the caller's object need not outlive the call. On a bar already activated, the
// trailing fill takes its new colours now and the main fill at the next SetHealth.
void HealthBar::SetConfiguration(const HealthBarConfiguration& configuration) {
    _configuration = configuration;
    SetGradient(*_healthBarImpact, configuration.healthImpactColor);
    TryActivate();
}

// Healing takes the same path as damage: the main fill moves first and the trailing one follows.
void HealthBar::SetHealth(float value) {
    _currentHealth = value;
    if (!_isActivated) {
        return;
    }
    _currentHealth = _configuration->healthPattern.Evaluate(value);
    // Comes before SetHealthBarValue, which looks at whether the warning is playing: a warning
    // that has just stopped gets its normal colours back, and one that has just started is not
    // painted over.
    TrySetLowHealthAnimation(_currentHealth);
    SetHealthBarValue();
    // Leaves the fills where they are, so a hit in the middle of an animation continues from what
    // is on screen.
    StopAnimation();
    _setImpactAnimationRoutine.Start(SetImpact());
}

// _currentHealth stays as it was; the next SetHealth animates down from the full fills.
void HealthBar::Reset() {
    SetFills(1.0f);
    StopAnimation();
}

// The configuration and the activation can come in either order, so both call this and the later
// one succeeds. _isActivated then stays true, which keeps the opening from playing again when the
// bar is re-enabled.
void HealthBar::TryActivate() {
    if (_isActivated || !_configuration || !Object().IsActiveInHierarchy()) {
        return;
    }
    _isActivated = true;
    SetHealthBarValue();
    if (_configuration->PlayInitializeAnimation) {
        _initializeHealthAnimationRoutine.Start(InitializationAnimation());
    } else {
        SetFills(_currentHealth);
        SetAlpha(GetCurrentAlpha());
    }
}

// The warning writes the same two material colours, so they are left alone while it plays.
void HealthBar::SetHealthBarValue() {
    if (!_lowHealthAnimationRoutine.IsPlaying()) {
        SetGradient(*_healthBar, _configuration->healthColor);
    }
}

// The first match wins, so thresholds must be listed in rising order. With (0.3, 1.0) and (0.6,
// 0.8), health 0.2 gives alpha 1.0, health 0.5 gives 0.8, and health 0.9 gives DefaultAlpha.
float HealthBar::GetCurrentAlpha() const {
    for (const auto& [threshold, alpha] : _configuration->LowHealthAlpha) {
        if (threshold >= _currentHealth) {
            return alpha;
        }
    }
    return _configuration->DefaultAlpha;
}

// The group may lie above the bar, in which case everything else under it fades too. Without a
// group nothing happens.
void HealthBar::SetAlpha(float alpha) const {
    if (const Handle<CanvasGroup> group = Object().GetInParent<CanvasGroup>()) {
        group->alpha = alpha;
    }
}

void HealthBar::SetFills(float amount) const {
    _healthBarSlider->SetValue(amount);
    _healthBarImpactSlider->SetValue(amount);
}

// SetImpact passes 0 to 0.5 while the main fill moves and 0.5 to 1 while the trailing one does, so
// one curve spans both. The scale is built from 1, not from the separator's present scale, so
// repeated hits do not add up.
void HealthBar::SwellSeparator(float hitProgress) const {
    const float swell = Clamp01(_configuration->separatorScalePattern.Evaluate(hitProgress));
    _healthBarSeparator->Object().SetLocalScale(Vec3(1.0f) +
                                                _configuration->separatorScale * swell);
}

void HealthBar::TrySetLowHealthAnimation(float health) {
    const LowHealthAnimationConfiguration& warning = _configuration->LowHealthAnimation;
    if (!warning.IsActive || health > warning.HealthCondition) {
        // The colours stay at the last blink until SetHealthBarValue repaints them.
        _lowHealthAnimationRoutine.Stop();
    } else if (!_lowHealthAnimationRoutine.IsPlaying()) {
        _lowHealthAnimationRoutine.Start(LowHealthAnimation());
    }
}

void HealthBar::StopAnimation() {
    _setImpactAnimationRoutine.Stop();
    _initializeHealthAnimationRoutine.Stop();
    // The scale is held only while the opening runs, and taking it out ensures that it is put back
    // once. The tint goes to its final colour, which the cut animation had not reached.
    if (const std::optional<Vec3> scale = std::exchange(_scaleBeforeOpening, {})) {
        _root->SetLocalScale(*scale);
        _healthBar->color = _configuration->InitializeAnimation.color.Evaluate(1.0f);
    }
}

Routine HealthBar::SetImpact() {
    SetAlpha(_configuration->TakeHitAlpha);
    // Read from the slider and not from the last health. If both fills stand at 1 and health drops
    // to 0.6, the main fill slides to 0.6 while the trailing one stays at 1 and shows the loss. A
    // second hit halfway starts the main fill at 0.8.
    const float previousHealth = _healthBarSlider->Value();
    co_await CoroutineExtention::StartLerp(
        _configuration->ImpactMainDuration, [=, this](float progress) {
            _healthBarSlider->SetValue(Lerp(previousHealth, _currentHealth, progress));
            SwellSeparator(progress / 2.0f);
        });
    co_await Seconds(_configuration->ImpactDelay);

    const float trailing = _healthBarImpactSlider->Value();
    co_await CoroutineExtention::StartLerp(
        _configuration->ImpactShowDuration, [=, this](float progress) {
            _healthBarImpactSlider->SetValue(Lerp(trailing, _currentHealth, progress));
            SwellSeparator(0.5f + progress / 2.0f);
        });
    co_await CoroutineExtention::StartLerp(
        _configuration->ResetAlphaDuration, [this](float progress) {
            // The resting alpha is looked up for the new health, so a hit that crosses a threshold
            // settles on a different alpha than before.
            SetAlpha(Lerp(_configuration->TakeHitAlpha, GetCurrentAlpha(), progress));
        });
}

// Scales are added to those found at the start: a panel at 1 with panelScale 0.2 and a share of
// 0.5 stands at 1.1. Nothing is put back at the natural end, so scalePattern has to end at 0 for
// the panel to regain its scale, and fillHealthPattern at 1 for the fills to show the full health
// value.
Routine HealthBar::InitializationAnimation() {
    const Vec3 panelScale = _root->LocalScale();
    const Vec3 separatorScale = _healthBarSeparator->Object().LocalScale();
    _scaleBeforeOpening = panelScale;
    const auto step = [=, this](float progress) {
        const ShowHealthBarAnimationConfiguration& opening = _configuration->InitializeAnimation;
        const auto share = [progress](const Curve& curve) {
            return Clamp01(curve.Evaluate(progress));
        };
        _healthBar->color = opening.color.Evaluate(progress);
        SetFills(_currentHealth * share(opening.fillHealthPattern));
        _root->SetLocalScale(panelScale + opening.panelScale * share(opening.scalePattern));
        _healthBarSeparator->Object().SetLocalScale(
            separatorScale + opening.separatorScale * share(opening.separatorScalePattern));
    };
    co_await CoroutineExtention::StartLerp(_configuration->InitializeAnimation.animationDuration,
                                           step);
    // Marks the opening as finished, so that a later StopAnimation does not touch the scale or the
    // tint.
    _scaleBeforeOpening.reset();
    SetAlpha(GetCurrentAlpha());
}

// Has no end of its own; TrySetLowHealthAnimation stops it through its container. Both material
// colours get the same value, so the fill blinks in one flat colour. ColorLoop should end on the
// colour it starts with, or each lap begins with a jump.
Routine HealthBar::LowHealthAnimation() {
    while (true) {
        co_await CoroutineExtention::StartLerp(
            _configuration->LowHealthAnimation.BlinkDuration, [this](float phase) {
                const Color color = _configuration->LowHealthAnimation.ColorLoop.Evaluate(phase);
                SetColors(*_healthBar, color, color);
            });
    }
}

KORVATH_DESCRIBE(ShowHealthBarAnimationConfiguration) {
    type.Field("animationDuration", &Self::animationDuration)
        .Field("color", &Self::color)
        .Field("fillHealthPattern", &Self::fillHealthPattern)
        .Field("panelScale", &Self::panelScale)
        .Field("scalePattern", &Self::scalePattern)
        .Field("separatorScale", &Self::separatorScale)
        .Field("separatorScalePattern", &Self::separatorScalePattern);
}

KORVATH_DESCRIBE(LowHealthAnimationConfiguration) {
    type.Field("IsActive", &Self::IsActive)
        .Field("HealthCondition", &Self::HealthCondition)
        .Field("BlinkDuration", &Self::BlinkDuration)
        .Field("ColorLoop", &Self::ColorLoop);
}

KORVATH_DESCRIBE(HealthBarConfiguration) {
    type.Field("healthPattern", &Self::healthPattern)
        .Field("PlayInitializeAnimation", &Self::PlayInitializeAnimation)
        .Field("InitializeAnimation", &Self::InitializeAnimation)
        .Field("DefaultAlpha", &Self::DefaultAlpha)
        .Field("TakeHitAlpha", &Self::TakeHitAlpha)
        .Field("ResetAlphaDuration", &Self::ResetAlphaDuration)
        .Field("ImpactMainDuration", &Self::ImpactMainDuration)
        .Field("ImpactDelay", &Self::ImpactDelay)
        .Field("ImpactShowDuration", &Self::ImpactShowDuration)
        .Field("separatorScale", &Self::separatorScale)
        .Field("separatorScalePattern", &Self::separatorScalePattern)
        .Field("healthColor", &Self::healthColor)
        .Field("healthImpactColor", &Self::healthImpactColor)
        .Field("healthColorPattern", &Self::healthColorPattern)
        .Field("LowHealthAlpha", &Self::LowHealthAlpha)
        .Field("LowHealthAnimation", &Self::LowHealthAnimation);
}

KORVATH_DESCRIBE(HealthBarSettings) {
    type.Field("player", &Self::player)
        .Field("enemy", &Self::enemy)
        .Field("sightBlockers", &Self::sightBlockers);
}

// The bar uses these handles without a null check, so they must be filled in before it is
// configured.
KORVATH_DESCRIBE(HealthBar) {
    type.Field("root", &Self::_root)
        .Field("healthBar", &Self::_healthBar)
        .Field("healthBarSlider", &Self::_healthBarSlider)
        .Field("healthBarImpact", &Self::_healthBarImpact)
        .Field("healthBarImpactSlider", &Self::_healthBarImpactSlider)
        .Field("healthBarSeparator", &Self::_healthBarSeparator);
}

} // namespace korvath
