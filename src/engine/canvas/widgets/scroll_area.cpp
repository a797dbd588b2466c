/*
 * Scrolls by changing the content's anchored position and measures the result as the offset
 * between the minimum corners of content and area. Dragging and the wheel move the content at
 * once. OnLateUpdate then tracks the drag's speed, or springs back from beyond an end, or glides,
 * and reports any change since _lastOffset.
 */
#include "engine/canvas/widgets/scroll_area.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

// Rates are per second.
constexpr float GlideDecay = 4.0f;
constexpr float SpringRate = 14.0f;
constexpr float VelocityTracking = 20.0f;
constexpr float DragBeyondEnd = 0.35f;
constexpr float WheelStep = 120.0f;

} // namespace

Vec2 ScrollArea::Overflow() const {
    return glm::max(content->Size() - RectTransform::RectOf(Object()).Size(), 0.0f);
}

Vec2 ScrollArea::Offset() const {
    const Vec3 corner = content->Object().TransformPoint(Vec3(content->LocalRect().Min(), 0.0f));
    return Vec2(Object().InverseTransformPoint(corner)) - RectTransform::RectOf(Object()).Min();
}

// The move that brings the content back in range, zero inside it. Content of 1000 in an area of
// 300 may have offsets from -700 to 0, so 20 yields -20. Content of 200 does not scroll and rests
// by its pivot: at 100 for a pivot of 1.
Vec2 ScrollArea::Correction() const {
    const Vec2 spare = glm::max(RectTransform::RectOf(Object()).Size() - content->Size(), 0.0f);
    const Vec2 rest = spare * content->Pivot();
    const Vec2 offset = Offset();
    return (glm::clamp(offset, rest - Overflow(), rest) - offset) * Freedom();
}

Vec2 ScrollArea::NormalizedPosition() const {
    const Vec2 hidden = -Offset();
    const Vec2 overflow = Overflow();
    return {InverseLerp(0.0f, overflow.x, hidden.x), InverseLerp(0.0f, overflow.y, hidden.y)};
}

void ScrollArea::SetNormalizedPosition(UiAxis axis, float position) {
    Vec2 move(0.0f);
    move[axis] = -Overflow()[axis] * Clamp01(position) - Offset()[axis];
    MoveBy(move);
    // Content smaller than the area was just moved to offset 0; this returns it to its resting
    // place.
    MoveBy(Correction());
    _velocity = Vec2(0.0f);
    // Keeps OnLateUpdate from reporting the same move again.
    _lastOffset = Offset();
    Scrolled.Invoke(NormalizedPosition());
}

void ScrollArea::MoveBy(Vec2 distance) {
    content->SetAnchoredPosition(content->AnchoredPosition() + distance * Freedom());
}

void ScrollArea::OnBeginDrag(const UiPointer& /*pointer*/) {
    _isDragged = true;
    _velocity = Vec2(0.0f);
}

void ScrollArea::OnDrag(const UiPointer& pointer) {
    const Vec2 move = pointer.delta / Vec2(Object().WorldScale());
    // More than a unit past an end the content resists: a drag of 10 moves it 3.5.
    MoveBy(Length(Correction()) > 1.0f ? move * DragBeyondEnd : move);
}

void ScrollArea::OnScroll(Vec2 notches) {
    // Without vertical scrolling, the vertical wheel drives the horizontal axis.
    MoveBy(Vec2(vertical ? -notches.x : notches.y - notches.x, -notches.y) * WheelStep);
    MoveBy(Correction());
}

void ScrollArea::OnDisable() {
    _isDragged = false;
    _velocity = Vec2(0.0f);
}

void ScrollArea::OnLateUpdate() {
    const float seconds = Time::RealDelta();
    // The drag's speed is divided by this time, so it must not be zero.
    if (!content || seconds <= 0.0f) {
        return;
    }
    if (_isDragged) {
        _velocity = Lerp(_velocity, (Offset() - _lastOffset) / seconds, VelocityTracking * seconds);
    } else if (const Vec2 correction = Correction(); Length(correction) > 0.01f) {
        _velocity = Vec2(0.0f);
        // The last half unit is taken in one step, as closing a share of the gap would never
        // finish. The clamp stops a long frame from overshooting.
        MoveBy(Length(correction) < 0.5f ? correction : correction * Clamp01(SpringRate * seconds));
    } else if (Length(_velocity) > 1.0f) {
        MoveBy(_velocity * seconds);
        _velocity *= std::exp(-GlideDecay * seconds);
    }
    // _lastOffset stays put for tiny moves, so slow drift adds up until it is reported.
    if (const Vec2 offset = Offset(); Distance(offset, _lastOffset) > 0.01f) {
        _lastOffset = offset;
        Scrolled.Invoke(NormalizedPosition());
    }
}

KORVATH_DESCRIBE(ScrollArea) {
    type.Field("content", &Self::content)
        .Field("horizontal", &Self::horizontal)
        .Field("vertical", &Self::vertical);
}

} // namespace korvath
