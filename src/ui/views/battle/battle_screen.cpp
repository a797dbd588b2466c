/*
 * Drives the screen of a running level and the hero's health bar from their view models. Values
 * reach the views through the setters described at the end, whose names match the data bound on
 * the model side. A progress value other than zero only sets a target; OnUpdate then moves the bar
 * toward it and blinks the stage marks in between. Each new list of stages destroys the old marks
 * and makes new ones.
 */
#include "ui/views/battle/battle_screen.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/button.h"
#include "engine/content/object_template.h"
#include "engine/core/time.h"
#include "engine/property_animation/property_animation.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/battle/blink_screen_effect.h"
#include "ui/views/battle/health_bar.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

constexpr auto ShowParameter = "Show";
// A share of the bar: with the fill at 0.5, a target of 0.501 does not move it yet.
constexpr float FillTolerance = 0.002f;

void SetX(RectTransform& rect, float x) {
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

} // namespace

void PlayerHealthBarView::SetHealth(float health) {
    // The exchange stores the new value and yields the old one, so going from 0.9 to 0.7 flashes
    // and going back does not. The effect is optional; the bar is updated either way.
    if (health < std::exchange(_health, health) && _blinkEffect) {
        _blinkEffect->Blink();
    }
    _healthBar->SetHealth(health);
}

void PlayerHealthBarView::SetPower(float value) const {
    float blocksLeft = value * float(_powerblocks.size());
    for (const Handle<Image>& block : _powerblocks) {
        // The post-decrement gives this block the amount left and takes one whole block off for
        // the next. With three blocks and a value of 0.5 the amounts are 1.5, 0.5 and -0.5, so the
        // fills are 1, 0.5 and 0.
        const float fill = Clamp01(blocksLeft--);
        block->fillAmount = fill;
        // A block nearly full looks full at a glance; only a whole one is drawn bright, so that
        // the bar reads full exactly when the finisher can be paid for.
        block->color.a = fill >= 1.0f ? 1.0f : PartBlockAlpha;
    }
}

void PlayerHealthBarView::SetHasPower(bool hasPower) const {
    for (const Handle<Image>& block : _powerblocks) {
        // The parent is switched rather than the block, so whatever else lies in the slot goes
        // with it. A block without a parent is left as it is.
        if (const Handle<SceneObject> slot = block->Object().Parent()) {
            slot->SetActive(hasPower);
        }
    }
}

void BattleScreenView::OnBind() {
    BattleScreenViewModel& model = ViewModel();
    _playerHealthBarView->Bind(model.PlayerHealthBar);
    _hitsDamageView->Bind(model.HitsDamageViewModel);
    _subscriptionRewardView->Bind(model.SubscriptionRewardViewModel);
    Wire(_settingsButton, model.OpenSettings);
    Wire(_skillsButton, model.OpenSkills);
    Wire(_cashShopButton, model.OpenCashShop);
    Wire(_pauseButton, model.OpenPause);
}

void BattleScreenView::Show(CompleteAction completeAction) {
    WindowView::Show(std::move(completeAction));
    _animator->SetBool(ShowParameter, true);
}

void BattleScreenView::Hide(CompleteAction completeAction) {
    _animator->SetBool(ShowParameter, false);
    WindowView::Hide(std::move(completeAction));
}

void BattleScreenView::SetLevelProgress(float progress) {
    // Zero empties the bar at once, so that it does not run backwards when progress starts over.
    if (progress == 0.0f) {
        _progressImage->fillAmount = 0.0f;
        PlaceArrow(0.0f);
    }
    _targetFill = Clamp01(progress);
}

void BattleScreenView::SetLevelStages(const std::vector<std::pair<float, bool>>& stages) {
    for (const Handle<RectTransform>& mark : std::exchange(_stageMarks, {})) {
        mark->Object().Destroy();
    }
    for (const auto& [position, isDanger] : stages) {
        _stageMarks.push_back(
            (isDanger ? _dangerStage : _regularStage)
                ->Instantiate<RectTransform>({.parent = _progressImage->Object(), .active = true}));
        // Marks share the scale of the bar and the arrow: with a distance of 666, a stage at 0.5
        // stands at x = 333. The template's own y is kept.
        SetX(*_stageMarks.back(), _arrowMoveDistance * position);
    }
}

void BattleScreenView::OnUpdate() {
    float& fill = _progressImage->fillAmount;
    if (std::abs(_targetFill - fill) <= FillTolerance) {
        return;
    }
    for (const Handle<RectTransform>& mark : _stageMarks) {
        const float x = mark->AnchoredPosition().x;
        // Picks the marks beyond the current fill and up to the target. From 0.4 to 0.5 over 666
        // units that is 266.4 to 333, so a stage at 0.45, at x = 299.7, blinks. A bar moving back
        // picks none.
        if (x > fill * _arrowMoveDistance && x <= _targetFill * _arrowMoveDistance) {
            StartRoutine(LevelStageBlink(mark->Object()));
        }
    }
    // At 5 bars a second, a frame of 0.01 s moves the fill by 0.05 at most, and never past the
    // target.
    fill = MoveTowards(fill, _targetFill, Time::Delta() * _fillSpeed);
    PlaceArrow(_targetFill);
}

void BattleScreenView::PlaceArrow(float progress) const {
    // Halfway along 666 units with an overlay of 10, the arrow stands at 333 - 10 = 323.
    SetX(*_arrow, progress * _arrowMoveDistance - _arrowOverlay);
}

Routine BattleScreenView::LevelStageBlink(Handle<SceneObject> mark) {
    // The field holds the time of half a blink, hence the doubling. With a scale of 1.3, the mark
    // is at 1 for progress 0, 1.15 for 0.25, 1.3 for 0.5, and back at 1 for progress 1.
    co_await CoroutineExtention::StartLerp(
        2.0f * _levelStageScaleDuration, [=, this](float progress) {
            // SetLevelStages may destroy the mark while it blinks; its handle is then empty and
            // the scaling is skipped.
            if (mark) {
                mark->SetLocalScale(
                    Vec3(Lerp(_levelStageScale, 1.0f, std::abs(2.0f * progress - 1.0f))));
            }
        });
}

KORVATH_DESCRIBE(PlayerHealthBarViewModel) {
    Bindings(type)
        .Data("Icon", &Self::Icon)
        .Data("Health", &Self::Health)
        .Data("Power", &Self::Power)
        .Data("HasPower", &Self::HasPower)
        .Data("Configuration", &Self::Configuration)
        .Command("Reset", &Self::Reset);
}

KORVATH_DESCRIBE(BattleScreenViewModel) {
    Bindings(type)
        .Data("LevelProgress", &Self::LevelProgress)
        .Data("LevelStages", &Self::LevelStages);
}

KORVATH_DESCRIBE(PlayerHealthBarView) {
    type.Field("icon", &Self::_icon)
        .Field("healthBar", &Self::_healthBar)
        .Field("blinkEffect", &Self::_blinkEffect)
        .Field("powerblocks", &Self::_powerblocks)
        .Setter("Icon", [](Self& self, const Sprite& icon) { self._icon->sprite = icon; })
        .Setter("Health", &Self::SetHealth)
        .Setter("Power", &Self::SetPower)
        .Setter("HasPower", &Self::SetHasPower)
        .Setter("Configuration",
                [](Self& self, const HealthBarConfiguration* configuration) {
                    // With no configuration set, the health bar keeps the one it has.
                    if (configuration) {
                        self._healthBar->SetConfiguration(*configuration);
                    }
                })
        .Method("Reset", [](Self& self) { self._healthBar->Reset(); });
}

KORVATH_DESCRIBE(BattleScreenView) {
    type.Field("fillSpeed", &Self::_fillSpeed)
        .Field("arrowMoveDistance", &Self::_arrowMoveDistance)
        .Field("arrowOverlay", &Self::_arrowOverlay)
        .Field("levelStageScaleDuration", &Self::_levelStageScaleDuration)
        .Field("levelStageScale", &Self::_levelStageScale)
        .Field("progressImage", &Self::_progressImage)
        .Field("arrow", &Self::_arrow)
        .Field("regularStage", &Self::_regularStage)
        .Field("dangerStage", &Self::_dangerStage)
        .Field("playerHealthBarView", &Self::_playerHealthBarView)
        .Field("hitsDamageView", &Self::_hitsDamageView)
        .Field("subscriptionRewardView", &Self::_subscriptionRewardView)
        .Field("settingsButton", &Self::_settingsButton)
        .Field("skillsButton", &Self::_skillsButton)
        .Field("cashShopButton", &Self::_cashShopButton)
        .Field("pauseButton", &Self::_pauseButton)
        .Field("animator", &Self::_animator)
        .Setter("LevelProgress", &Self::SetLevelProgress)
        .Setter("LevelStages", &Self::SetLevelStages);
}

} // namespace korvath
