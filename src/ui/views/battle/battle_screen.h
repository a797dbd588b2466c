#pragma once

#include <utility>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/content/asset_ref.h"
#include "ui/views/battle/hits_damage_view.h"
#include "ui/views/widgets/subscription_reward.h"

namespace korvath {

class BlinkScreenEffect;
class HealthBar;
class Image;
class PropertyAnimator;
class RectTransform;
struct HealthBarConfiguration;

struct PlayerHealthBarViewModel final : ComponentViewModelBase {
    ReactiveProperty<Sprite> Icon;
    ReactiveProperty<float> Health{1.0f}; ///< From 0 to 1, as is the power.
    ReactiveProperty<float> Power;
    /// Whether the hero has anything to spend the power on; without, it is not shown.
    ReactiveProperty<bool> HasPower{true};
    ReactiveProperty<const HealthBarConfiguration*> Configuration;
    ActionCommand Reset;
};

struct BattleScreenViewModel final : ScreenViewModelBase {
    ReactiveProperty<float> LevelProgress; ///< From 0 to 1.
    /// Where on the progress bar each stage begins, and whether it is a dangerous one.
    ReactiveProperty<std::vector<std::pair<float, bool>>> LevelStages;
    PlayerHealthBarViewModel PlayerHealthBar;
    korvath::HitsDamageViewModel HitsDamageViewModel;
    MainScreenSubscriptionRewardViewModel SubscriptionRewardViewModel;
    ActionCommand OpenSettings;
    ActionCommand OpenSkills;
    ActionCommand OpenCashShop;
    ActionCommand OpenPause;
};

/// The hero's portrait, health and power.
class PlayerHealthBarView final : public ComponentViewBase<PlayerHealthBarViewModel> {
private:
    KORVATH_REFLECTED;

    void SetHealth(float health);
    void SetPower(float value) const;
    void SetHasPower(bool hasPower) const;

    static constexpr float PartBlockAlpha = 0.45f;

    Handle<Image> _icon;
    Handle<HealthBar> _healthBar;
    Handle<BlinkScreenEffect> _blinkEffect;
    std::vector<Handle<Image>> _powerblocks;
    float _health = 1.0f;
};

/// The screen of a running level: its progress, the hero's state and the buttons that leave the
/// fight.
class BattleScreenView final : public ScreenViewBase<BattleScreenViewModel> {
public:
    void Show(CompleteAction completeAction) override;
    void Hide(CompleteAction completeAction) override;

private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void OnUpdate() override;

    void SetLevelProgress(float progress);
    void SetLevelStages(const std::vector<std::pair<float, bool>>& stages);
    void PlaceArrow(float progress) const;
    Routine LevelStageBlink(Handle<SceneObject> mark);

    float _fillSpeed = 5.0f;           ///< Bars a second.
    float _arrowMoveDistance = 666.0f; ///< The bar's length, in canvas units.
    float _arrowOverlay = 10.0f;
    float _levelStageScaleDuration = 0.1f;
    float _levelStageScale = 1.3f;
    Handle<Image> _progressImage;
    Handle<RectTransform> _arrow;
    TemplateRef _regularStage;
    TemplateRef _dangerStage;
    Handle<PlayerHealthBarView> _playerHealthBarView;
    Handle<HitsDamageView> _hitsDamageView;
    Handle<MainScreenSubscriptionRewardView> _subscriptionRewardView;
    Handle<Button> _settingsButton;
    Handle<Button> _skillsButton;
    Handle<Button> _cashShopButton;
    Handle<Button> _pauseButton;
    Handle<PropertyAnimator> _animator;

    std::vector<Handle<RectTransform>> _stageMarks;
    float _targetFill = 0.0f;
};

} // namespace korvath
