#include "ui/views/battle/indicators_popup.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/property_animation/property_animation.h"
#include "engine/render/camera.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {
namespace {

/// Where the ray from the centre along `direction` leaves the rectangle of those half sizes.
Vec2 PointOnBounds(Vec2 direction, Vec2 bounds) {
    const Vec2 share = glm::abs(direction) / bounds;
    const float largest = std::max(share.x, share.y);
    return largest > 0.0f ? direction / largest : Vec2(-bounds.x, 0.0f);
}

/// Space kept between an indicator and a control, in the canvas's units.
constexpr float ObstacleMargin = 12.0f;

struct IndicatorObstacles {
    std::vector<Handle<IndicatorObstacle>> showing;
};

/// The rectangle of `object` in the space of `parent`, measured from the centre of its rectangle.
Rect RectIn(const SceneObject& parent, const SceneObject& object) {
    const Rect world = RectTransform::WorldRectOf(object);
    const Vec2 a(parent.InverseTransformPoint(Vec3(world.Min(), 0.0f)));
    const Vec2 b(parent.InverseTransformPoint(Vec3(world.Max(), 0.0f)));
    const Vec2 centre = RectTransform::RectOf(parent).Center();
    return Rect::FromCorners(glm::min(a, b) - centre, glm::max(a, b) - centre);
}

} // namespace

std::span<const Handle<IndicatorObstacle>> IndicatorObstacle::Showing() {
    return Engine::Get<IndicatorObstacles>().showing;
}

void IndicatorObstacle::OnEnable() {
    Engine::Get<IndicatorObstacles>().showing.emplace_back(this);
}

void IndicatorObstacle::OnDisable() {
    std::erase(Engine::Get<IndicatorObstacles>().showing, Handle<IndicatorObstacle>(this));
}

void IndicatorView::OnCreate() {
    _alphaGroup->alpha = 0.0f;
    _enableTime = Time::Now();
}

void IndicatorView::OnEnable() {
    // After the cameras have moved, or the icon would trail a frame behind its target.
    _following = Engine::Current().OnPhase(FramePhase::LateTick, [this] { Follow(); });
}

void IndicatorView::Follow() {
    if (!IsActiveAndEnabled() || !IsBound()) {
        return;
    }
    // Only the picture shows where the icon stands: nothing in it stops the pointer. Following
    // the target reads where it is, which can mean posing a whole figure.
    if (const Handle<Camera> camera = Camera::Main();
        camera && _target && Engine::Current().IsDrawn()) {
        Place(camera->WorldToViewportPoint(_target->Position() + Vec3(_screenOffset, 0.0f)));
        ShowDistance();
    }
    if (_lifetime > 0.0f && Time::Now() > _enableTime + _lifetime) {
        ViewModel().RemoveIndicator.Execute();
    }
}

void IndicatorView::SetIcon(const Sprite& icon) const {
    if (icon) {
        _icon->sprite = icon;
        _icon->SetNativeSize();
    }
}

void IndicatorView::SetHighlighted(bool highlighted) const {
    _highlightAnimation->playOnEnable = highlighted;
    if (highlighted) {
        _highlightAnimation->Play();
    }
}

Vec2 IndicatorView::ScreenBounds(Vec2 canvasSize) const {
    if (!_icon->sprite && !_showArrow) {
        return canvasSize * (0.5f - _screenBoundsOffset);
    }
    const Vec2 iconSize = RectTransform::RectOf(_icon->Object()).Size();
    return (canvasSize - iconSize - (_showArrow ? _arrowOffset : Vec2(0.0f))) / 2.0f;
}

void IndicatorView::Place(Vec3 viewportPoint) const {
    const Rect canvas = RectTransform::RectOf(*Object().Parent());
    const Vec2 bounds = ScreenBounds(canvas.Size());
    Vec2 position = (Vec2(viewportPoint) - 0.5f) * canvas.Size();
    const bool isOnScreen =
        viewportPoint.z > 0.0f && Rect{0, 0, 1, 1}.Contains(Vec2(viewportPoint));
    if (!isOnScreen) {
        // A point behind the camera comes out mirrored.
        position = PointOnBounds(viewportPoint.z < 0.0f ? -position : position, bounds);
        const float angle = std::atan2(position.y, position.x) * RadiansToDegrees;
        _directionArrow->SetLocalEulerAngles({0.0f, 0.0f, angle - 90.0f});
    }
    _directionArrow->SetActive(!isOnScreen && _showArrow);
    position = glm::clamp(position, -bounds, bounds);
    _rect->SetAnchoredPosition(isOnScreen ? position : KeepClear(position, bounds));
}

Vec2 IndicatorView::KeepClear(Vec2 position, Vec2 bounds) const {
    const SceneObject& parent = *Object().Parent();
    const Vec2 half = RectTransform::RectOf(_icon->Object()).Size() * 0.5f + ObstacleMargin;
    // On the left or right edge it moves up or down; on the top or bottom, sideways.
    const Vec2 share = glm::abs(position) / glm::max(bounds, Vec2(1.0f));
    const int along = share.x >= share.y ? 1 : 0;
    const std::span<const Handle<IndicatorObstacle>> obstacles = IndicatorObstacle::Showing();
    // Each pass moves it past at least one control, or ends.
    for (std::size_t pass = 0; pass <= obstacles.size(); ++pass) {
        bool moved = false;
        for (const Handle<IndicatorObstacle>& obstacle : obstacles) {
            const Rect rect = RectIn(parent, obstacle->Object());
            const Vec2 min = rect.Min() - half;
            const Vec2 max = rect.Max() + half;
            if (glm::all(glm::greaterThan(position, min)) &&
                glm::all(glm::lessThan(position, max))) {
                position[along] = position[along] < 0.0f ? max[along] : min[along];
                moved = true;
            }
        }
        position[along] = std::clamp(position[along], -bounds[along], bounds[along]);
        if (!moved) {
            break;
        }
    }
    return position;
}

void IndicatorView::ShowDistance() const {
    _distanceLabel->Object().SetActive(_showDistance);
    _alphaGroup->alpha = 1.0f;
    if (_showDistance && _playerTransform) {
        const float distance = Distance(_target->Position(), _playerTransform->Position());
        _distanceLabel->SetText(fmt::format("{}m", RoundHalfEvenToInt(distance)));
        _alphaGroup->alpha = distance > ViewModel().MinIndicatorShowDistance.Value() ? 1.0f : 0.0f;
    }
}

void IndicatorsPopupView::OnBind() {
    ViewModel().AddIndicator.AddListener(this, &IndicatorsPopupView::AddIndicator);
    ViewModel().ClearAllIndicators.AddListener(this, &IndicatorsPopupView::ClearAllIndicators);
    ViewModel().RemoveIndicator.AddListener(this, &IndicatorsPopupView::RemoveIndicator);
}

void IndicatorsPopupView::AddIndicator(const std::shared_ptr<IndicatorViewModel>& indicator) {
    if (_models.emplace(indicator->Id.Value(), indicator).second) {
        _indicators.Add(ComponentFactory(), *indicator, Object());
    }
}

void IndicatorsPopupView::RemoveIndicator(const std::string& id) {
    if (const auto removed = _models.extract(id)) {
        _indicators.Remove(*removed.mapped());
    }
}

void IndicatorsPopupView::ClearAllIndicators() {
    _indicators.Clear();
    _models.clear();
}

void IndicatorsPopupView::SetWebIndicatorPosition(Vec3 point) const {
    if (const Handle<Camera> camera = Camera::Main()) {
        _webIndicator->SetAnchoredPosition(Vec2(camera->WorldToViewportPoint(point)) *
                                           RectTransform::RectOf(Object()).Size());
    }
}

KORVATH_DESCRIBE(IndicatorViewModel) {
    Bindings(type)
        .Data("Icon", &Self::Icon)
        .Data("ShowOffScreen", &Self::ShowOffScreen)
        .Data("ShowArrow", &Self::ShowArrow)
        .Data("ShowDistance", &Self::ShowDistance)
        .Data("PlayerTransform", &Self::PlayerTransform)
        .Data("Target", &Self::Target)
        .Data("Offset", &Self::Offset)
        .Data("Lifetime", &Self::Lifetime)
        .Data("PlayHighlightAnimation", &Self::PlayHighlightAnimation)
        .Data("HighlightColor", &Self::HighlightColor);
}

KORVATH_DESCRIBE(IndicatorsPopupViewModel) {
    Bindings(type)
        .Data("WebIndicatorPosition", &Self::WebIndicatorPosition)
        .Data("IsWebIndicatorVisible", &Self::IsWebIndicatorVisible);
}

KORVATH_DESCRIBE(IndicatorObstacle) {}

KORVATH_DESCRIBE(IndicatorView) {
    type.Field("alphaGroup", &Self::_alphaGroup)
        .Field("icon", &Self::_icon)
        .Field("highlight", &Self::_highlight)
        .Field("highlightAnimation", &Self::_highlightAnimation)
        .Field("rect", &Self::_rect)
        .Field("distanceLabel", &Self::_distanceLabel)
        .Field("directionArrow", &Self::_directionArrow)
        .Field("arrowOffset", &Self::_arrowOffset)
        .Field("screenBoundsOffset", &Self::_screenBoundsOffset)
        .Setter("Icon", &Self::SetIcon)
        .Field("ShowOffScreen", &Self::_showOffScreen)
        .Field("ShowArrow", &Self::_showArrow)
        .Field("ShowDistance", &Self::_showDistance)
        .Field("PlayerTransform", &Self::_playerTransform)
        .Field("Target", &Self::_target)
        .Field("Offset", &Self::_screenOffset)
        .Field("Lifetime", &Self::_lifetime)
        .Setter("PlayHighlightAnimation", &Self::SetHighlighted)
        .Setter("HighlightColor", [](Self& self, Color color) { self._highlight->color = color; });
}

KORVATH_DESCRIBE(IndicatorsPopupView) {
    type.Field("webIndicator", &Self::_webIndicator)
        .Setter("WebIndicatorPosition", &Self::SetWebIndicatorPosition)
        .Setter("IsWebIndicatorVisible",
                [](Self& self, bool visible) { self._webIndicator->Object().SetActive(visible); });
}

} // namespace korvath
