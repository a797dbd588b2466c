/*
 * Turns anchors, pivot and size delta into a rectangle and writes the resulting local position
 * into the scene object. The rectangle itself is not stored: LocalRect asks for the parent's,
 * which may ask further up the tree. A setter changes its field, places the object and any
 * descendants whose surroundings changed, then marks the layouts. The offset is kept as a pair,
 * _anchoredPosition and _placedAt; a local position that differs from _placedAt is a move made
 * from outside, which KeepOutsideMove folds in before the pair is used again.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/layout/layout_group.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "engine/reflection/json.h"

namespace korvath {

Rect RectTransform::RectOf(const SceneObject& object) {
    const Handle<RectTransform> nearest = object.GetInParent<RectTransform>();
    return nearest ? nearest->LocalRect() : Rect{};
}

Rect RectTransform::WorldRectOf(const SceneObject& object) {
    const Rect local = RectOf(object);
    const Bounds box =
        Bounds{Vec3(local.Min(), 0.0f), Vec3(local.Max(), 0.0f)}.Transformed(object.LocalToWorld());
    return Rect::FromCorners(Vec2(box.min), Vec2(box.max));
}

Rect RectTransform::LocalRect() const {
    Vec2 size = _sizeDelta;
    // Equal anchors span nothing, so the parent need not be asked. With a parent 200 wide, anchors
    // at 0.25 and 0.75 and a delta of -20, the width is 200 * 0.5 - 20 = 80.
    if (_anchorMin != _anchorMax) {
        size += ParentRect().Size() * (_anchorMax - _anchorMin);
    }
    // The pivot is the origin: a width of 80 with the pivot at 0.5 starts at -40.
    return {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec2 position(Object().LocalPosition());
    if (position == _placedAt) {
        return _anchoredPosition;
    }
    // The parent may have been resized since the move, which must not count against it.
    const bool sameParent = _placedUnder && _placedUnder == Object().Parent();
    // Under the same parent only the displacement is added: an offset of 10, placed at 110 and now
    // found at 115, becomes 15. Under another parent the old numbers mean nothing, so the offset
    // is measured from the new anchor point.
    return sameParent ? _anchoredPosition + position - _placedAt : position - AnchorPoint();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min != _anchorMin || max != _anchorMax) {
        // Has to come before the new anchors are stored, since AnchoredPosition may measure from
        // the old ones. The offset then stays the same and the object moves with its anchors.
        KeepOutsideMove();
        _anchorMin = min;
        _anchorMax = max;
        Reshape();
        MarkLayouts(Object(), LayoutReach::AroundAndBelow);
    }
}

void RectTransform::SetPivot(Vec2 pivot) {
    KeepOutsideMove();
    const bool changed = pivot != _pivot;
    _pivot = pivot;
    Reshape();
    if (changed) {
        MarkLayouts(Object(), LayoutReach::AroundAndBelow);
    }
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    // The Drive methods write _sizeDelta alone, so it can differ from the request. A new request
    // that leaves the rectangle as it is concerns only the layouts around it.
    const bool requested = sizeDelta != _requestedSize;
    _requestedSize = sizeDelta;
    if (sizeDelta != _sizeDelta) {
        _sizeDelta = sizeDelta;
        Reshape();
        MarkLayouts(Object(), LayoutReach::AroundAndBelow);
    } else if (requested) {
        MarkLayouts(Object(), LayoutReach::Around);
    }
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // A layout that places the object would put it back.
    const bool moved = position != AnchoredPosition();
    MoveTo(position);
    if (moved) {
        MarkLayouts(Object(), LayoutReach::Parent);
    }
}

void RectTransform::MoveTo(Vec2 position) {
    _anchoredPosition = position;
    // Taking the current position as the placed one stops Place from reading it as an outside move
    // and altering the new offset.
    _placedAt = Vec2(Object().LocalPosition());
    Place();
}

void RectTransform::SetSize(UiAxis axis, float size) {
    if (std::exchange(_requestedSize[axis], size) != size) {
        MarkLayouts(Object(), LayoutReach::Around);
    }
    DriveSize(axis, size);
}

void RectTransform::DriveSize(UiAxis axis, float size) {
    // What the anchors span already counts towards the size: 150 in a parent of 200 with anchors 0
    // and 1 needs a delta of -50.
    const float delta = size - ParentRect().Size()[axis] * (_anchorMax - _anchorMin)[axis];
    if (delta != _sizeDelta[axis]) {
        _sizeDelta[axis] = delta;
        Reshape();
        MarkLayouts(Object(), LayoutReach::AroundAndBelow);
    }
}

void RectTransform::DriveSpan(UiAxis axis, float start, float size) {
    // Both anchors collapse onto the left or the top edge, the top being 1 because y is up.
    const float anchor = axis == HorizontalAxis ? 0.0f : 1.0f;
    const bool resized =
        _anchorMin[axis] != anchor || _anchorMax[axis] != anchor || _sizeDelta[axis] != size;
    _anchorMin[axis] = _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // The stored offset, not AnchoredPosition(), so a move by hand is undone on the other axis
    // too.
    Vec2 position = _anchoredPosition;
    // For a start of 10, a size of 40 and a pivot of 0.5 this gives 30 across, or -10 - 40 + 20 =
    // -30 down from the top.
    position[axis] = (axis == HorizontalAxis ? start : -start - size) + size * _pivot[axis];
    MoveTo(position);
    if (resized) {
        // Children are placed relative to this object's pivot, so a move alone leaves them right
        // and only a new size or anchors send them round again.
        PlaceBelow(Object());
        MarkLayouts(Object(), LayoutReach::AroundAndBelow);
    }
}

void RectTransform::OnEnable() {
    Place();
    MarkLayouts(Object(), LayoutReach::AroundAndBelow);
}

void RectTransform::OnDisable() {
    MarkLayouts(Object(), LayoutReach::AroundAndBelow);
}

void RectTransform::OnHierarchyChanged() {
    Reshape();
    MarkLayouts(Object(), LayoutReach::AroundAndBelow);
}

Rect RectTransform::ParentRect() const {
    const Handle<SceneObject> parent = Object().Parent();
    return parent ? RectOf(*parent) : Rect{};
}

Vec2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentRect();
    // The pivot also picks the point between the anchors: with anchors 0.25 and 0.75, a pivot of 0
    // gives 0.25 of the parent and a pivot of 0.5 gives its middle.
    return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::KeepOutsideMove() {
    // Reads _placedAt, so it must run before the next line overwrites it.
    _anchoredPosition = AnchoredPosition();
    _placedAt = Vec2(Object().LocalPosition());
}

void RectTransform::Place() {
    KeepOutsideMove();
    // Set only after KeepOutsideMove, which compares the new parent with the previous one.
    _placedUnder = Object().Parent();
    const Vec2 position = AnchorPoint() + _anchoredPosition;
    if (position != _placedAt) {
        _placedAt = position;
        Object().SetLocalPosition(Vec3(position, Object().LocalPosition().z));
    }
}

void RectTransform::Reshape() {
    Place();
    PlaceBelow(Object());
}

void RectTransform::PlaceBelow(const SceneObject& object) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        if (const Handle<RectTransform> rect = child.Get<RectTransform>()) {
            rect->Place();
        }
        // Goes on through children that have no rectangle of their own, since their descendants
        // still depend on the one above.
        PlaceBelow(child);
    }
}

void RectTransform::ReadAnchorName(const Json& name) {
    constexpr std::pair<std::string_view, Vec4> stretches[] = {{"fill", {0, 0, 1, 1}},
                                                               {"fill-top", {0, 1, 1, 1}},
                                                               {"fill-bottom", {0, 0, 1, 0}},
                                                               {"fill-left", {0, 0, 0, 1}},
                                                               {"fill-right", {1, 0, 1, 1}},
                                                               {"fill-width", {0, 0.5f, 1, 0.5f}},
                                                               {"fill-height", {0.5f, 0, 0.5f, 1}}};
    // A negative anchor marks that no stretch has matched yet; the name is then read as an
    // alignment.
    _anchorMin = _anchorMax = Vec2(-1.0f);
    for (const auto& [stretch, anchors] : stretches) {
        if (name == Json(stretch)) {
            _anchorMin = {anchors.x, anchors.y};
            _anchorMax = {anchors.z, anchors.w};
        }
    }
    if (_anchorMin.x < 0.0f) {
        _anchorMin = _anchorMax = Alignment::FromJson(name).point;
    }
    // The middle of the anchors, so "fill-left" gets the pivot (0, 0.5) and sits against the left
    // edge.
    _pivot = (_anchorMin + _anchorMax) / 2.0f;
}

void RectTransform::Read(const Json& json, DataReader& reader) {
    reader.AllowOnly(json, {"$type", "anchor", "pivot", "at", "size", "margin"});
    const Json& anchor = json["anchor"];
    if (anchor.IsArray() && anchor.Size() == 4) {
        const auto corners = reader.Read<Vec4>(anchor);
        _anchorMin = {corners.x, corners.y};
        _anchorMax = {corners.z, corners.w};
    } else if (!anchor.IsNull()) {
        ReadAnchorName(anchor);
    } else if (json.Contains("size")) {
        // A size without an anchor means a fixed size; with the default anchors it would be added
        // to the parent's whole span.
        ReadAnchorName("center");
    }
    Alignment pivot{_pivot};
    Insets margin;
    reader.ReadMember(json, "pivot", pivot);
    reader.ReadMember(json, "margin", margin);
    reader.ReadMember(json, "at", _anchoredPosition);
    reader.ReadMember(json, "size", _sizeDelta);
    _pivot = pivot.point;
    // Taken before the margins are subtracted, so the request is the size as written.
    _requestedSize = _sizeDelta;
    for (const UiAxis axis : {HorizontalAxis, VerticalAxis}) {
        // Margins of 10 and 30 with the pivot at 0.5 shift the offset by 5 - 15 = -10. Stretched
        // across a parent of 200, the width drops by 40 to 160, which leaves exactly 10 and 30 at
        // the ends.
        _anchoredPosition[axis] +=
            margin.low[axis] * (1.0f - _pivot[axis]) - margin.high[axis] * _pivot[axis];
        if (_anchorMin[axis] != _anchorMax[axis]) {
            _sizeDelta[axis] -= margin.Total()[axis];
        }
    }
    MarkLayouts(Object(), LayoutReach::AroundAndBelow);
}

KORVATH_DESCRIBE(RectTransform) {
    type.Property("at", &Self::AnchoredPosition, &Self::SetAnchoredPosition)
        .Property("size", &Self::SizeDelta, &Self::SetSizeDelta)
        .Convert([](Self& self, const Json& json, DataReader& reader) { self.Read(json, reader); });
}

} // namespace korvath
