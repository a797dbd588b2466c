#include "engine/canvas/layout/layout_group.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

float WantedSize(const RectTransform& item, UiAxis axis) {
    const float requested = item.RequestedSize()[axis];
    return requested > 0.0f ? requested : PreferredContentSize(item.Object(), axis);
}

float FlexOf(const RectTransform& item) {
    const Handle<LayoutElement> element = item.Object().Get<LayoutElement>();
    return element ? element->flex : 0.0f;
}

} // namespace

float PreferredContentSize(const SceneObject& object, UiAxis axis) {
    float size = 0.0f;
    // Asked for many times a frame, so the components are walked without gathering them first.
    for (Component* component : object.Components()) {
        if (const ILayoutContent* content = ComponentAs<ILayoutContent>(component)) {
            size = std::max(size, content->PreferredSize(axis));
        }
    }
    return size;
}

void LayoutController::OnEnable() {
    Engine::Get<CanvasSystem>().Add(*this);
}

void LayoutController::OnDisable() {
    Engine::Get<CanvasSystem>().Remove(*this);
}

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (int i = 0; i < Object().ChildCount(); ++i) {
        SceneObject& child = Object().Child(i);
        const Handle<LayoutElement> element = child.Get<LayoutElement>();
        if (child.IsActiveSelf() && !child.IsBeingDestroyed() && !(element && element->ignore)) {
            items.push_back(child.GetOrAdd<RectTransform>().Get());
        }
    }
    return items;
}

float LayoutGroup::InnerSize(UiAxis axis) const {
    return RectTransform::RectOf(Object()).Size()[axis] - padding.Total()[axis];
}

float LayoutGroup::AlignedStart(UiAxis axis, float size) const {
    const float spare = InnerSize(axis) - size;
    return axis == HorizontalAxis ? padding.low.x + spare * align.point.x
                                  : padding.high.y + spare * (1.0f - align.point.y);
}

float LinearLayout::PreferredSize(UiAxis axis) const {
    const std::vector<RectTransform*> items = Items();
    float size = axis == _direction && !items.empty() ? spacing * float(items.size() - 1) : 0.0f;
    for (const RectTransform* item : items) {
        const float wanted = WantedSize(*item, axis);
        size = axis == _direction ? size + wanted : std::max(size, wanted);
    }
    return size + padding.Total()[axis];
}

void LinearLayout::Arrange(UiAxis axis) {
    const std::vector<RectTransform*> items = Items();
    const float room = InnerSize(axis);
    if (axis != _direction) {
        for (RectTransform* item : items) {
            const float wanted = WantedSize(*item, axis);
            const bool mustFit = item->RequestedSize()[axis] <= 0.0f && wanted > room;
            const float size = stretch || wanted <= 0.0f || mustFit ? room : wanted;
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
    float needed = -spacing;
    float totalFlex = 0.0f;
    float ofContent = 0.0f;
    for (RectTransform* item : items) {
        const float flex = FlexOf(*item);
        const float wanted = flex > 0.0f ? 0.0f : WantedSize(*item, axis);
        measured.push_back({item, flex, wanted});
        totalFlex += flex;
        needed += spacing + wanted;
        ofContent += item->RequestedSize()[axis] > 0.0f ? 0.0f : wanted;
    }
    const float spare = totalFlex > 0.0f ? std::max(room - needed, 0.0f) : 0.0f;
    const float excess = Clamp(needed - room, 0.0f, ofContent);
    float start = AlignedStart(axis, needed + spare - excess);
    for (const auto& [item, flex, wanted] : measured) {
        float size = wanted;
        if (flex > 0.0f) {
            size = spare * flex / totalFlex;
        } else if (excess > 0.0f && item->RequestedSize()[axis] <= 0.0f) {
            size *= 1.0f - excess / ofContent;
        }
        item->DriveSpan(axis, start, size);
        start += size + spacing;
    }
}

int GridLayout::ColumnCount() const {
    const float fitting = (InnerSize(HorizontalAxis) + spacing.x) / (cellSize.x + spacing.x);
    return columns > 0 ? columns : std::max(1, FloorToInt(fitting + 0.001f));
}

float GridLayout::Extent(UiAxis axis, int cells) const {
    return cells > 0 ? float(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0.0f;
}

float GridLayout::PreferredSize(UiAxis axis) const {
    const int count = int(Items().size());
    const int across = ColumnCount();
    const int cells =
        axis == HorizontalAxis ? std::min(count, across) : (count + across - 1) / across;
    return Extent(axis, cells) + padding.Total()[axis];
}

void GridLayout::Arrange(UiAxis axis) {
    const std::vector<RectTransform*> items = Items();
    const int count = int(items.size());
    const int across = ColumnCount();
    for (int i = 0; i < count; ++i) {
        const int row = i / across;
        const int cell = axis == HorizontalAxis ? i % across : row;
        const int cells = axis == HorizontalAxis ? std::min(across, count - row * across)
                                                 : (count + across - 1) / across;
        const float offset = float(cell) * (cellSize[axis] + spacing[axis]);
        items[i]->DriveSpan(axis, AlignedStart(axis, Extent(axis, cells)) + offset, cellSize[axis]);
    }
}

void ContentSizeFitter::Arrange(UiAxis axis) {
    if (axis == HorizontalAxis ? horizontal : vertical) {
        Object().GetOrAdd<RectTransform>()->DriveSize(axis, PreferredContentSize(Object(), axis));
    }
}

KORVATH_DESCRIBE(LayoutElement) {
    type.Field("flex", &Self::flex).Field("ignore", &Self::ignore);
}

KORVATH_DESCRIBE(LayoutGroup) {
    type.Field("padding", &Self::padding).Field("align", &Self::align);
}

KORVATH_DESCRIBE(LinearLayout) {
    type.Field("spacing", &Self::spacing).Field("stretch", &Self::stretch);
}

KORVATH_DESCRIBE(HorizontalLayout) {}
KORVATH_DESCRIBE(VerticalLayout) {}

KORVATH_DESCRIBE(GridLayout) {
    type.Field("cellSize", &Self::cellSize)
        .Field("spacing", &Self::spacing)
        .Field("columns", &Self::columns);
}

KORVATH_DESCRIBE(ContentSizeFitter) {
    type.Field("horizontal", &Self::horizontal).Field("vertical", &Self::vertical);
}

} // namespace korvath
