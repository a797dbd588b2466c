/*
 * Arranges the children of rows, columns and grids, and sizes objects to their content. Setters
 * store an input and, if it changed, mark the affected layouts through CanvasSystem; the placing
 * itself happens in Arrange, one axis per call. Groups also report a preferred size, so a group
 * nested in another is measured like any other content. A grid counts its columns from its present
 * width even when asked about height, so widths have to be settled before heights.
 */
#include "engine/canvas/layout/layout_group.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

// A positive request wins over the content. The result is 0 when there is neither.
float WantedSize(const RectTransform& item, UiAxis axis) {
    const float requested = item.RequestedSize()[axis];
    return requested > 0.0f ? requested : PreferredContentSize(item.Object(), axis);
}

float FlexOf(const RectTransform& item) {
    const Handle<LayoutElement> element = item.Object().Get<LayoutElement>();
    return element ? element->Flex() : 0.0f;
}

} // namespace

float PreferredContentSize(const SceneObject& object, UiAxis axis) {
    float size = 0.0f;
    // Asked for many times a frame, so the components are walked without gathering them first.
    for (Component* component : object.Components()) {
        if (const ILayoutContent* content = ComponentAs<ILayoutContent>(component)) {
            // Contents of one object overlap rather than add up, so the largest need counts.
            size = std::max(size, content->PreferredSize(axis));
        }
    }
    return size;
}

void MarkLayouts(const SceneObject& object, LayoutReach reach) {
    // A change made while inactive is not lost: controllers and layout elements mark the layouts
    // again in OnEnable.
    if (object.IsActiveInHierarchy()) {
        if (CanvasSystem* canvases = Engine::Find<CanvasSystem>()) {
            canvases->MarkLayouts(object, reach);
        }
    }
}

void LayoutController::OnEnable() {
    // The flags may have been used up by TakeDirty before the controller was disabled, so both
    // axes are made due again.
    SetDirty();
    Engine::Get<CanvasSystem>().Add(*this);
    Changed();
}

void LayoutController::OnDisable() {
    Engine::Get<CanvasSystem>().Remove(*this);
    Changed();
}

void LayoutElement::SetFlex(float flex) {
    if (AssignLayoutInput(_flex, flex)) {
        MarkLayouts(Object(), LayoutReach::Around);
    }
}

void LayoutElement::SetIgnored(bool ignore) {
    if (AssignLayoutInput(_ignore, ignore)) {
        MarkLayouts(Object(), LayoutReach::Around);
    }
}

void LayoutGroup::SetPadding(const Insets& padding) {
    // Insets has no equality operator, which Change would need, so the two corners are compared
    // here.
    if (padding.low != _padding.low || padding.high != _padding.high) {
        _padding = padding;
        Changed();
    }
}

void LayoutGroup::SetAlign(const Alignment& align) {
    // Only the point is passed, since Alignment itself cannot be compared.
    Change(_align.point, align.point);
}

// Gives the children in sibling order, which is also the order of placement. Although const, it
// may add a RectTransform to a child that has none. The raw pointers are gathered afresh for each
// measurement and arrangement and are not kept.
std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (int i = 0; i < Object().ChildCount(); ++i) {
        SceneObject& child = Object().Child(i);
        const Handle<LayoutElement> element = child.Get<LayoutElement>();
        if (child.IsActiveSelf() && !child.IsBeingDestroyed() &&
            !(element && element->IsIgnored())) {
            items.push_back(child.GetOrAdd<RectTransform>().Get());
        }
    }
    return items;
}

float LayoutGroup::InnerSize(UiAxis axis) const {
    // Negative when the padding is larger than the rectangle; callers have to cope with that.
    return RectTransform::RectOf(Object()).Size()[axis] - _padding.Total()[axis];
}

float LayoutGroup::AlignedStart(UiAxis axis, float size) const {
    // Negative when the content is too large, which makes centred content stick out equally at
    // both ends.
    const float spare = InnerSize(axis) - size;
    // Alignment counts y from the bottom but vertical starts count from the top, hence 1 - y. With
    // 40 spare, top alignment adds 0 and bottom alignment adds 40.
    return axis == HorizontalAxis ? _padding.low.x + spare * _align.point.x
                                  : _padding.high.y + spare * (1.0f - _align.point.y);
}

void LinearLayout::SetSpacing(float spacing) {
    Change(_spacing, spacing);
}

void LinearLayout::SetStretch(bool stretch) {
    Change(_stretch, stretch);
}

float LinearLayout::PreferredSize(UiAxis axis) const {
    const std::vector<RectTransform*> items = Items();
    // Three children have two gaps. The check for an empty list keeps the unsigned size() - 1 from
    // wrapping round.
    float size = axis == _direction && !items.empty() ? _spacing * float(items.size() - 1) : 0.0f;
    for (const RectTransform* item : items) {
        // A flexible child counts with its full wanted size here, whereas Arrange gives it only a
        // share of the spare room.
        const float wanted = WantedSize(*item, axis);
        size = axis == _direction ? size + wanted : std::max(size, wanted);
    }
    return size + Padding().Total()[axis];
}

void LinearLayout::Arrange(UiAxis axis) {
    const std::vector<RectTransform*> items = Items();
    const float room = InnerSize(axis);
    if (axis != _direction) {
        for (RectTransform* item : items) {
            const float wanted = WantedSize(*item, axis);
            // Only a child sized by its content is cut down to the room; one with a larger request
            // of its own keeps it and sticks out.
            const bool mustFit = item->RequestedSize()[axis] <= 0.0f && wanted > room;
            const float size = _stretch || wanted <= 0.0f || mustFit ? room : wanted;
            item->DriveSpan(axis, AlignedStart(axis, size), size);
        }
        return;
    }

    // Placing one child changes no other child's wanted size, so each is measured once.
    struct Measured {
        RectTransform* item;
        float flex;
        float wanted;
    };
    std::vector<Measured> measured;
    measured.reserve(items.size());
    // Starts one gap below zero, because the loop adds a gap for every child, including the first.
    float needed = -_spacing;
    float totalFlex = 0.0f;
    float ofContent = 0.0f;
    for (RectTransform* item : items) {
        const float flex = FlexOf(*item);
        // Flexible children need nothing up front; they live off what the others leave.
        const float wanted = flex > 0.0f ? 0.0f : WantedSize(*item, axis);
        measured.push_back({item, flex, wanted});
        totalFlex += flex;
        needed += _spacing + wanted;
        ofContent += item->RequestedSize()[axis] > 0.0f ? 0.0f : wanted;
    }
    const float spare = totalFlex > 0.0f ? std::max(room - needed, 0.0f) : 0.0f;
    // The shortfall, limited to what content-sized children can give up. With room 200, needed 260
    // and 120 of that from content, it is 60, and those children shrink to half. A shortfall
    // beyond the limit overflows the group.
    const float excess = Clamp(needed - room, 0.0f, ofContent);
    float start = AlignedStart(axis, needed + spare - excess);
    for (const auto& [item, flex, wanted] : measured) {
        float size = wanted;
        if (flex > 0.0f) {
            // With 90 spare, flex values of 1 and 2 receive 30 and 60.
            size = spare * flex / totalFlex;
        } else if (excess > 0.0f && item->RequestedSize()[axis] <= 0.0f) {
            // A positive excess implies a positive ofContent, so this never divides by zero.
            size *= 1.0f - excess / ofContent;
        }
        item->DriveSpan(axis, start, size);
        start += size + _spacing;
    }
}

void GridLayout::SetCellSize(Vec2 size) {
    Change(_cellSize, size);
}

void GridLayout::SetSpacing(Vec2 spacing) {
    Change(_spacing, spacing);
}

void GridLayout::SetColumns(int columns) {
    Change(_columns, columns);
}

int GridLayout::ColumnCount() const {
    // n cells have n - 1 gaps, so one gap is added to the room before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3.
    const float fitting = (InnerSize(HorizontalAxis) + _spacing.x) / (_cellSize.x + _spacing.x);
    // The small addition keeps rounding from losing a column that fits exactly. An automatic count
    // is at least 1, as callers divide by it.
    return _columns > 0 ? _columns : std::max(1, FloorToInt(fitting + 0.001f));
}

float GridLayout::Extent(UiAxis axis, int cells) const {
    // Without cells the formula would give minus one gap, hence the separate 0.
    return cells > 0 ? float(cells) * (_cellSize[axis] + _spacing[axis]) - _spacing[axis] : 0.0f;
}

float GridLayout::PreferredSize(UiAxis axis) const {
    const int count = int(Items().size());
    const int across = ColumnCount();
    const int cells =
        axis == HorizontalAxis ? std::min(count, across) : (count + across - 1) / across;
    return Extent(axis, cells) + Padding().Total()[axis];
}

void GridLayout::Arrange(UiAxis axis) {
    const std::vector<RectTransform*> items = Items();
    const int count = int(items.size());
    const int across = ColumnCount();
    for (int i = 0; i < count; ++i) {
        const int row = i / across;
        const int cell = axis == HorizontalAxis ? i % across : row;
        // Across, each row is aligned by its own number of cells: with 7 children in 3 columns the
        // last row has 7 - 6 = 1. Down, all rows are aligned as one block.
        const int cells = axis == HorizontalAxis ? std::min(across, count - row * across)
                                                 : (count + across - 1) / across;
        const float offset = float(cell) * (_cellSize[axis] + _spacing[axis]);
        items[i]->DriveSpan(axis, AlignedStart(axis, Extent(axis, cells)) + offset,
                            _cellSize[axis]);
    }
}

void ContentSizeFitter::SetFitsWidth(bool fits) {
    Change(_horizontal, fits);
}

void ContentSizeFitter::SetFitsHeight(bool fits) {
    Change(_vertical, fits);
}

void ContentSizeFitter::Arrange(UiAxis axis) {
    if (axis == HorizontalAxis ? _horizontal : _vertical) {
        // The content includes a layout group on the same object, which is how a group's object
        // grows with its children.
        Object().GetOrAdd<RectTransform>()->DriveSize(axis, PreferredContentSize(Object(), axis));
    }
}

// Properties rather than fields, so that a change made through the type table is laid out too.

KORVATH_DESCRIBE(LayoutElement) {
    type.Property("flex", &Self::Flex, &Self::SetFlex)
        .Property("ignore", &Self::IsIgnored, &Self::SetIgnored);
}

KORVATH_DESCRIBE(LayoutGroup) {
    type.Property("padding", &Self::Padding, &Self::SetPadding)
        .Property("align", &Self::Align, &Self::SetAlign);
}

KORVATH_DESCRIBE(LinearLayout) {
    type.Property("spacing", &Self::Spacing, &Self::SetSpacing)
        .Property("stretch", &Self::Stretches, &Self::SetStretch);
}

// Nothing to describe here: the direction is fixed by the constructor.
KORVATH_DESCRIBE(HorizontalLayout) {}
KORVATH_DESCRIBE(VerticalLayout) {}

KORVATH_DESCRIBE(GridLayout) {
    type.Property("cellSize", &Self::CellSize, &Self::SetCellSize)
        .Property("spacing", &Self::Spacing, &Self::SetSpacing)
        .Property("columns", &Self::Columns, &Self::SetColumns);
}

KORVATH_DESCRIBE(ContentSizeFitter) {
    type.Property("horizontal", &Self::FitsWidth, &Self::SetFitsWidth)
        .Property("vertical", &Self::FitsHeight, &Self::SetFitsHeight);
}

} // namespace korvath
