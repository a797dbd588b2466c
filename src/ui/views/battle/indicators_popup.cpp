#include "ui/views/battle/indicators_popup.h"

#include <array>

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

Rect Shifted(const Rect& rect, Vec2 by) {
    return {rect.x + by.x, rect.y + by.y, rect.width, rect.height};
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

bool IndicatorObstacle::IsShowing() const {
    return !_whileText || !_whileText->Text().empty();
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
    _distanceDrop = std::abs(Label().AnchoredPosition().y);
}

RectTransform& IndicatorView::Label() const {
    return *_distanceLabel->Object().Get<RectTransform>();
}

void IndicatorView::Follow(std::vector<Rect>& taken) {
    if (!IsActiveAndEnabled() || !IsBound()) {
        return;
    }
    // Only the picture shows where the icon stands: nothing in it stops the pointer. Following
    // the target reads where it is, which can mean posing a whole figure.
    if (const Handle<Camera> camera = Camera::Main();
        camera && _target && Engine::Current().IsDrawn()) {
        // On the move the marker over him is the way he goes, and it stays where it is.
        const bool isHeroAtRest = IsHeroAtRest();
        const std::optional<Rect> hero =
            LeadsToTheFight() && isHeroAtRest ? HeroOnScreen(*camera) : std::nullopt;
        std::vector<Rect> clearOf = taken;
        if (hero) {
            clearOf.push_back(*hero);
        }
        _isAtEdge = Place(*camera, _target->Position() + Vec3(_screenOffset, 0.0f), clearOf, hero);
        ShowDistance();
        if (_alphaGroup->alpha > 0.0f) {
            taken.push_back(Shifted(Footprint(), _rect->AnchoredPosition()));
        }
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

float IndicatorView::Bearing(const SceneObject& lens, Vec3 point) {
    // The heading comes from the lens's right, which stays level however far it tilts up or down.
    const Vec3 right = lens.Right();
    const Vec3 across = Length(Vec2(right.x, right.z)) > 1e-4f
                            ? Normalized(Vec3(right.x, 0.0f, right.z))
                            : Normalized(Vec3(lens.Forward().z, 0.0f, -lens.Forward().x));
    const Vec3 ahead = glm::cross(across, axis::Up);
    const Vec3 way = point - lens.Position();
    return std::atan2(glm::dot(way, across), glm::dot(way, ahead));
}

bool IndicatorView::Place(const Camera& camera, Vec3 point, std::span<const Rect> taken,
                          std::optional<Rect> hero) const {
    const Rect canvas = RectTransform::RectOf(*Object().Parent());
    const Vec2 bounds = ScreenBounds(canvas.Size());
    const Vec3 viewportPoint = camera.WorldToViewportPoint(point);
    Vec2 position = (Vec2(viewportPoint) - 0.5f) * canvas.Size();
    const bool isOnScreen =
        viewportPoint.z > 0.0f && Rect{0, 0, 1, 1}.Contains(Vec2(viewportPoint));
    // The distance sits below the icon, unless the arrow points down there, where it would hide.
    bool isArrowDown = false;
    if (!isOnScreen && viewportPoint.z > 0.0f) {
        // In front of the lens it goes to the edge where the line from the screen's middle to
        // the target leaves the bounds, with the arrow along that line.
        const float angle = std::atan2(position.y, position.x);
        position = PointOnBounds(position, bounds);
        _directionArrow->SetLocalEulerAngles({0.0f, 0.0f, angle * RadiansToDegrees - 90.0f});
        isArrowDown = _showArrow && std::sin(angle) < -0.35f;
    } else if (!isOnScreen) {
        // Behind the lens it reads as a compass of the ground, whatever the camera's tilt: behind
        // at the bottom, a quarter turn at the middle of a side, with the arrow along the way to
        // turn. Mirroring the point through the lens would put a fight behind and below a camera
        // looking up at the top of the screen.
        const float bearing = Bearing(camera.Object(), point);
        const Vec2 compass(std::sin(bearing), std::cos(bearing));
        position = PointOnBounds(compass * bounds, bounds);
        _directionArrow->SetLocalEulerAngles({0.0f, 0.0f, -bearing * RadiansToDegrees});
        isArrowDown = _showArrow && compass.y < -0.35f;
    }
    Label().SetAnchoredPosition({0.0f, isArrowDown ? _distanceDrop : -_distanceDrop});
    _directionArrow->SetActive(!isOnScreen && _showArrow);
    _distanceLabel->Object().SetActive(_showDistance);
    position = glm::clamp(position, -bounds, bounds);
    // Over the hero it goes above his head or below his feet, whichever side of his middle it
    // was on: its place across the screen is the way to go, and low is below him.
    if (const Rect footprint = Footprint();
        hero && isOnScreen && position.x + footprint.Max().x > hero->Min().x - ObstacleMargin &&
        position.x + footprint.Min().x < hero->Max().x + ObstacleMargin &&
        position.y + footprint.Max().y > hero->Min().y - ObstacleMargin &&
        position.y + footprint.Min().y < hero->Max().y + ObstacleMargin) {
        position.y = position.y > hero->Center().y
                         ? std::min(hero->Max().y - footprint.Min().y + ObstacleMargin, bounds.y)
                         : std::max(hero->Min().y - footprint.Max().y - ObstacleMargin, -bounds.y);
    }
    _rect->SetAnchoredPosition(KeepClear(position, bounds, !isOnScreen, taken));
    return !isOnScreen;
}

bool IndicatorView::IsHeroAtRest() {
    if (!_playerTransform) {
        return false;
    }
    // Metres a second: a stride, not a run or a swing.
    constexpr float restingSpeed = 2.0f;
    // Asked again in the same frame, it answers as it did.
    if (Time::Now() == _heroCheckedAt) {
        return _isHeroAtRest;
    }
    const Vec3 position = _playerTransform->Position();
    const float moved = _lastHeroPosition ? Distance(position, *_lastHeroPosition) : 0.0f;
    _lastHeroPosition = position;
    _heroCheckedAt = Time::Now();
    _isHeroAtRest = moved <= restingSpeed * std::max(Time::Delta(), 1e-3f);
    return _isHeroAtRest;
}

std::optional<Rect> IndicatorView::HeroOnScreen(const Camera& camera) const {
    if (!_playerTransform) {
        return std::nullopt;
    }
    // A figure of about this height, and half as wide, standing where he stands.
    constexpr float heroHeight = 1.9f;
    const Rect canvas = RectTransform::RectOf(*Object().Parent());
    const Vec3 feet = camera.WorldToViewportPoint(_playerTransform->Position());
    const Vec3 head =
        camera.WorldToViewportPoint(_playerTransform->Position() + axis::Up * heroHeight);
    if (feet.z <= 0.0f || head.z <= 0.0f) {
        return std::nullopt;
    }
    const Vec2 bottom = (Vec2(feet) - 0.5f) * canvas.Size();
    const Vec2 top = (Vec2(head) - 0.5f) * canvas.Size();
    const float halfWidth = Length(top - bottom) * 0.25f;
    return Rect::FromCorners(glm::min(bottom, top) - Vec2(halfWidth, 0.0f),
                             glm::max(bottom, top) + Vec2(halfWidth, 0.0f));
}

Rect IndicatorView::Footprint() const {
    const SceneObject& parent = *Object().Parent();
    const Vec2 centre = RectIn(parent, Object()).Center();
    Rect footprint = RectIn(parent, _highlight->Object());
    const auto add = [&](const SceneObject& part) {
        if (part.IsActiveInHierarchy()) {
            const Rect rect = RectIn(parent, part);
            footprint = Rect::FromCorners(glm::min(footprint.Min(), rect.Min()),
                                          glm::max(footprint.Max(), rect.Max()));
        }
    };
    add(_icon->Object());
    add(_distanceLabel->Object());
    for (const Handle<SceneObject>& part : _directionArrow->Children()) {
        add(*part);
    }
    return Shifted(footprint, -centre);
}

Vec2 IndicatorView::KeepClear(Vec2 position, Vec2 bounds, bool isAtEdge,
                              std::span<const Rect> taken) const {
    const SceneObject& parent = *Object().Parent();
    const Rect footprint = Footprint();
    std::vector<Rect> blockers;
    for (const Handle<IndicatorObstacle>& obstacle : IndicatorObstacle::Showing()) {
        if (obstacle->IsShowing()) {
            blockers.push_back(RectIn(parent, obstacle->Object()));
        }
    }
    if (isAtEdge || LeadsToTheFight()) {
        blockers.insert(blockers.end(), taken.begin(), taken.end());
    }
    // The centres at which the footprint would touch a blocker, kept apart by the margin.
    const auto reach = [&](const Rect& blocker) {
        return Rect::FromCorners(blocker.Min() - footprint.Max() - ObstacleMargin,
                                 blocker.Max() - footprint.Min() + ObstacleMargin);
    };
    const auto isBlocked = [&](Vec2 at) {
        return std::ranges::any_of(blockers, [&](const Rect& blocker) {
            const Rect within = reach(blocker);
            return glm::all(glm::greaterThan(at, within.Min())) &&
                   glm::all(glm::lessThan(at, within.Max()));
        });
    };
    // Moves it past each blocker in its way on that axis, towards the middle of the screen.
    const auto slide = [&](Vec2 at, int axis) {
        for (std::size_t pass = 0; pass <= blockers.size(); ++pass) {
            bool moved = false;
            for (const Rect& blocker : blockers) {
                const Rect within = reach(blocker);
                if (glm::all(glm::greaterThan(at, within.Min())) &&
                    glm::all(glm::lessThan(at, within.Max()))) {
                    at[axis] = at[axis] < 0.0f ? within.Max()[axis] : within.Min()[axis];
                    moved = true;
                }
            }
            at = glm::clamp(at, -bounds, bounds);
            if (!moved) {
                break;
            }
        }
        return at;
    };
    // On the left or right edge it moves up or down; on the top or bottom, sideways. Where the
    // controls fill that edge, it comes in off the edge below or beside them.
    const Vec2 share = glm::abs(position) / glm::max(bounds, Vec2(1.0f));
    const int along = share.x >= share.y ? 1 : 0;
    const std::array<int, 2> order =
        isAtEdge ? std::array{along, 1 - along} : std::array{1 - along, along};
    for (const int axis : order) {
        const Vec2 clear = slide(position, axis);
        if (!isBlocked(clear)) {
            return clear;
        }
    }
    // Crowded: the nearest free place, along the edge rather than in from it.
    constexpr float Step = 24.0f;
    constexpr int Steps = 40;
    const float inwards = position[1 - along] > 0.0f ? -1.0f : 1.0f;
    std::optional<Vec2> best;
    float bestCost = 0.0f;
    for (int in = 0; in < Steps / 2; ++in) {
        for (int side = -Steps; side <= Steps; ++side) {
            const float cost = std::abs(static_cast<float>(side)) + 2.0f * static_cast<float>(in);
            if (best && cost >= bestCost) {
                continue;
            }
            Vec2 at = position;
            at[along] += static_cast<float>(side) * Step;
            at[1 - along] += inwards * static_cast<float>(in) * Step;
            if (glm::all(glm::lessThanEqual(glm::abs(at), bounds)) && !isBlocked(at)) {
                best = at;
                bestCost = cost;
            }
        }
    }
    return best.value_or(slide(slide(position, 1 - along), along));
}

void IndicatorView::ShowDistance() const {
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

void IndicatorsPopupView::OnEnable() {
    // After the cameras have moved, or the icons would trail a frame behind their targets.
    _following = Engine::Current().OnPhase(FramePhase::LateTick, [this] { Follow(); });
}

void IndicatorsPopupView::Follow() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    std::vector<Handle<IndicatorView>> views;
    for (const Handle<SceneObject>& child : Object().Children()) {
        if (const Handle<IndicatorView> view = child->Get<IndicatorView>()) {
            views.push_back(view);
        }
    }
    std::ranges::stable_partition(
        views, [](const Handle<IndicatorView>& view) { return view->LeadsToTheFight(); });
    // The fight's marker is drawn last, over any other.
    if (!views.empty() && views.front()->LeadsToTheFight() &&
        views.front()->Object().SiblingIndex() != Object().ChildCount() - 1) {
        views.front()->Object().SetSiblingIndex(Object().ChildCount() - 1);
    }
    std::vector<Rect> taken;
    std::size_t takenByTheFight = 0;
    for (const Handle<IndicatorView>& view : views) {
        if (view) {
            view->Follow(taken);
            takenByTheFight = view->LeadsToTheFight() ? taken.size() : takenByTheFight;
        }
    }
    // At the edge the others made way for the fight's marker; on the screen they stand over their
    // enemies, and it is the marker that steps off them.
    const Handle<IndicatorView> fight =
        !views.empty() && views.front()->LeadsToTheFight() ? views.front() : nullptr;
    if (fight && !fight->IsAtEdge() && takenByTheFight < taken.size()) {
        std::vector<Rect> others(taken.begin() + static_cast<std::ptrdiff_t>(takenByTheFight),
                                 taken.end());
        fight->Follow(others);
    }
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

KORVATH_DESCRIBE(IndicatorObstacle) {
    type.Field("whileText", &Self::_whileText);
}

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
