#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "ui/bindings/child_views.h"

namespace korvath {

class Camera;
class CanvasGroup;
class Image;
class PropertyAnimation;
class RectTransform;
class TextLabel;

struct IndicatorViewModel final : ComponentViewModelBase {
    ReactiveProperty<std::string> Id;
    ReactiveProperty<Sprite> Icon;
    ReactiveProperty<bool> ShowOffScreen; ///< Kept by the view, which goes to the edge regardless.
    ReactiveProperty<bool> ShowArrow;
    ReactiveProperty<bool> ShowDistance;
    ReactiveProperty<Handle<SceneObject>> PlayerTransform;
    ReactiveProperty<Handle<SceneObject>> Target;
    ReactiveProperty<Vec2> Offset;    ///< Metres, added to the target's x and y.
    ReactiveProperty<float> Lifetime; ///< Seconds; 0 or less is for ever.
    ReactiveProperty<bool> PlayHighlightAnimation;
    ReactiveProperty<Color> HighlightColor;
    /// One that shows its distance vanishes when the player is this close, in metres.
    ReactiveProperty<float> MinIndicatorShowDistance;
    /// Executed by the view once its lifetime is over.
    ActionCommand RemoveIndicator;
};

struct IndicatorsPopupViewModel final : PopupViewModelBase {
    ReactiveProperty<Vec3> WebIndicatorPosition;
    ReactiveProperty<bool> IsWebIndicatorVisible;
    /// Ignored when one with the same id is there already.
    NotifyCommand<std::shared_ptr<IndicatorViewModel>> AddIndicator;
    NotifyCommand<std::string> RemoveIndicator;
    ActionCommand ClearAllIndicators;
};

/// A control that indicators at the edge of the screen keep clear of, such as a fight's button.
class IndicatorObstacle final : public Component {
public:
    /// Those on screen now.
    static std::span<const Handle<IndicatorObstacle>> Showing();
    /// False while the label that it waits on, if any, says nothing: a counter with no count.
    bool IsShowing() const;

private:
    KORVATH_REFLECTED;

    void OnEnable() override;
    void OnDisable() override;

    Handle<TextLabel> _whileText;
};

/// An icon that sits on its target, or at the edge of the screen with an arrow pointing the way.
/// Neither it, its arrow nor its distance covers a control; at the edge it slides along clear of
/// the controls there and of the indicators placed before it.
class IndicatorView final : public ComponentViewBase<IndicatorViewModel> {
public:
    /// Places it for this frame, clear of `taken` (rectangles in the popup's space, from its
    /// centre) when at the edge, and adds what it covers now to `taken`. The fight's marker keeps
    /// clear of `taken` wherever it is, and of the hero while he is at rest.
    void Follow(std::vector<Rect>& taken);
    /// The one that leads to the fight, which is placed first and drawn over the rest.
    bool LeadsToTheFight() const { return _showDistance; }
    /// As last placed: at the edge of the screen, pointing the way, rather than on its target.
    bool IsAtEdge() const { return _isAtEdge; }

private:
    KORVATH_REFLECTED;

    void OnCreate() override;

    void SetIcon(const Sprite& icon) const;
    void SetHighlighted(bool highlighted) const;
    /// How far from the canvas's centre the indicator may go.
    Vec2 ScreenBounds(Vec2 canvasSize) const;
    /// The way to `point` on the ground, in radians from the way the lens faces, positive to the
    /// right: 0 ahead, pi behind.
    static float Bearing(const SceneObject& lens, Vec3 point);
    /// Returns whether it is at the edge.
    /// Over `hero`, his figure on the screen, it goes straight above or below him.
    bool Place(const Camera& camera, Vec3 point, std::span<const Rect> taken,
               std::optional<Rect> hero) const;
    /// Round the hero's figure on the screen, in the popup's space from its centre; none when he
    /// is behind the lens.
    std::optional<Rect> HeroOnScreen(const Camera& camera) const;
    /// Whether the hero has moved no more than a stride's pace since it was last asked.
    bool IsHeroAtRest();
    /// What the icon, and the arrow and distance when shown, cover round its centre.
    Rect Footprint() const;
    /// Slides a point on the edge towards the middle of that edge, past every control and taken
    /// place in the way. On the screen, it only steps off the controls (and, for the fight's
    /// marker, off `taken`), the shortest way.
    Vec2 KeepClear(Vec2 position, Vec2 bounds, bool isAtEdge, std::span<const Rect> taken) const;
    void ShowDistance() const;
    RectTransform& Label() const;

    Handle<CanvasGroup> _alphaGroup;
    Handle<Image> _icon;
    Handle<Image> _highlight;
    Handle<PropertyAnimation> _highlightAnimation;
    Handle<RectTransform> _rect;
    Handle<TextLabel> _distanceLabel;
    Handle<SceneObject> _directionArrow;
    Vec2 _arrowOffset{0.0f};          ///< More room kept at the edge, for the arrow.
    float _screenBoundsOffset = 0.1f; ///< Share of the canvas kept free while there is no icon.

    bool _showOffScreen = false;
    bool _showDistance = false;
    bool _showArrow = false;
    Handle<SceneObject> _target;
    Handle<SceneObject> _playerTransform;
    Vec2 _screenOffset{0.0f};
    float _lifetime = 0.0f;
    double _enableTime = 0.0;
    float _distanceDrop = 0.0f; ///< How far the distance stands from the icon's centre.
    bool _isAtEdge = false;
    std::optional<Vec3> _lastHeroPosition;
    double _heroCheckedAt = -1.0;
    bool _isHeroAtRest = false;
};

class IndicatorsPopupView final : public PopupViewBase<IndicatorsPopupViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void OnEnable() override;
    /// Every indicator in turn, the fight's first.
    void Follow();

    void AddIndicator(const std::shared_ptr<IndicatorViewModel>& indicator);
    void RemoveIndicator(const std::string& id);
    void ClearAllIndicators();
    void SetWebIndicatorPosition(Vec3 point) const;

    Handle<RectTransform> _webIndicator; ///< Anchored at the bottom left corner.
    std::map<std::string, std::shared_ptr<IndicatorViewModel>> _models;
    ChildViews _indicators;
    Subscription _following;
};

} // namespace korvath
