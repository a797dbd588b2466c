#pragma once

#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/child_views.h"

namespace korvath {

class BlinkScreenEffect;
class Camera;
class HealthBar;
struct HealthBarConfiguration;

struct HealthBarViewModel final : ComponentViewModelBase {
    ReactiveProperty<float> Health; ///< From 0 to 1.
    ReactiveProperty<bool> HasAttackToken;
    ReactiveProperty<bool> IsInvisible;
    ReactiveProperty<bool> IsBehindCover; ///< The camera cannot see the head.
    ReactiveProperty<Vec3> HeadPosition;
    ReactiveProperty<const HealthBarConfiguration*> Configuration;
    /// Moves the bar a step towards the head.
    NotifyCommand<Handle<Camera>> UpdatePosition;
    /// Puts the bar over a head at once.
    NotifyCommand<Vec3, Handle<Camera>> Init;
};

struct HealthBarSetPopupViewModel final : PopupViewModelBase {
    ReactiveProperty<bool> IsDanger;
    ReactiveCollection<std::shared_ptr<HealthBarViewModel>> Units;
};

/// The bar over one unit's head. It hides while the head is out of the picture or behind cover.
class HealthBarView final : public ComponentViewBase<HealthBarViewModel> {
private:
    KORVATH_REFLECTED;

    void OnEnable() override { UpdateViewsActive(); }

    void SetInvisible(bool invisible);
    void SetBehindCover(bool behindCover) { _isBehindCover = behindCover; }
    void Init(Vec3 position, Handle<Camera> camera);
    void UpdatePosition(Handle<Camera> camera);
    void UpdateViewsActive() const;
    Vec3 Project(Handle<Camera> camera) const;
    bool IsInSight(Vec3 projected) const;

    Handle<SceneObject> _viewRoot;
    Handle<SceneObject> _attackIcon;
    Vec3 _headOffset{0.0f};
    Handle<HealthBar> _healthView;
    float _moveSpeed = 0.0f; ///< Screen pixels in each update.

    Vec3 _lastPosition{0.0f};
    bool _isOnScreen = true;
    bool _isInvisible = false;
    bool _isBehindCover = false;
    RoutineHandle _delayedShow;
};

/// The health bars of all units, and the red pulse of the screen while the hero is in danger.
class HealthBarSetPopupView final : public PopupViewBase<HealthBarSetPopupViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void AddUnit(const std::shared_ptr<HealthBarViewModel>& model);
    void RemoveUnit(const std::shared_ptr<HealthBarViewModel>& model) {
        _productViews.Remove(*model);
    }
    void SetDanger(bool danger) const;

    Handle<BlinkScreenEffect> _dangerousEffect;
    Handle<SceneObject> _parentTransform;
    ChildViews _productViews;
};

} // namespace korvath
