#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/canvas/layout/placement.h"
#include "engine/scene/component.h"

namespace korvath {

class RectTransform;

/// A component that knows how much room it needs, such as a label or a layout group.
class ILayoutContent : public virtual Tracked {
public:
    /// The vertical answer may depend on the object's present width.
    virtual float PreferredSize(UiAxis axis) const = 0;
};

/// The most that any content of the object needs.
float PreferredContentSize(const SceneObject& object, UiAxis axis);

/// Which layouts may read what changed on an object.
enum class LayoutReach {
    Parent, ///< Only those that place it: it was moved.
    Around, ///< Also those on it and above it, which measure it: its content or request changed.
    AroundAndBelow, ///< Also those below it: its rectangle may have changed.
};

/// Has those layouts arrange again, within the layout pass of this frame, or of the next one when
/// theirs is over. An object that is not active in the hierarchy is read by none.
void MarkLayouts(const SceneObject& object, LayoutReach reach);

/// Sets a layout input, and reports whether that changed it.
template <class T>
bool AssignLayoutInput(T& field, const T& value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

/// A component that sets rectangles. The enabled ones run after the late updates of every frame in
/// which one of their inputs changed.
class LayoutController : public Component {
public:
    virtual void Arrange(UiAxis axis) = 0;

    /// Due to arrange again along both axes.
    void SetDirty() { _due = {true, true}; }
    bool IsDirty() const { return _due[HorizontalAxis] || _due[VerticalAxis]; }
    /// Whether it was due along that axis; it no longer is.
    bool TakeDirty(UiAxis axis) { return std::exchange(_due[axis], false); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// For the setters: this and the layouts that measure its object are due.
    void Changed() const { MarkLayouts(Object(), LayoutReach::Around); }
    /// For the setters: stores an input, and when that changed it, marks the layouts as above.
    template <class T>
    void Change(T& field, const T& value) {
        if (AssignLayoutInput(field, value)) {
            Changed();
        }
    }

private:
    std::array<bool, 2> _due{true, true};
};

/// How a layout group treats this child.
class LayoutElement final : public Component {
public:
    /// Its share of the room that a row or column has left over.
    float Flex() const { return _flex; }
    void SetFlex(float flex);
    /// The group leaves it where its own anchors put it.
    bool IsIgnored() const { return _ignore; }
    void SetIgnored(bool ignore);

private:
    void OnEnable() override { MarkLayouts(Object(), LayoutReach::Around); }
    void OnDisable() override { MarkLayouts(Object(), LayoutReach::Around); }

    float _flex = 0.0f;
    bool _ignore = false;
};

/// Places the active children of its object. A child gets the size that its rectangle asks for, or
/// along an axis where that is 0, what its content needs.
class LayoutGroup : public LayoutController, public ILayoutContent {
public:
    const Insets& Padding() const { return _padding; }
    void SetPadding(const Insets& padding);
    /// Of the children, within the room they do not fill.
    const Alignment& Align() const { return _align; }
    void SetAlign(const Alignment& align);

protected:
    std::vector<RectTransform*> Items() const;
    /// Where something of that size starts, from the left or top edge of the group.
    float AlignedStart(UiAxis axis, float size) const;
    float InnerSize(UiAxis axis) const;

private:
    void OnChildrenChanged() override { Changed(); }

    Insets _padding;
    Alignment _align;
};

/// A row or a column. When the room is short, the children sized by their content give way.
class LinearLayout : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    /// Children fill the group across its direction.
    bool Stretches() const { return _stretch; }
    void SetStretch(bool stretch);

    float PreferredSize(UiAxis axis) const override;
    void Arrange(UiAxis axis) override;

protected:
    explicit LinearLayout(UiAxis direction) : _direction(direction) {}

private:
    UiAxis _direction;
    float _spacing = 0.0f;
    bool _stretch = false;
};

/// From left to right.
class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(HorizontalAxis) {}
};

/// From top to bottom.
class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(VerticalAxis) {}
};

/// Equal cells, row by row. A last row that is not full follows the alignment too.
class GridLayout final : public LayoutGroup {
public:
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing);
    /// 0 takes as many as fit the width.
    int Columns() const { return _columns; }
    void SetColumns(int columns);

    float PreferredSize(UiAxis axis) const override;
    void Arrange(UiAxis axis) override;

private:
    int ColumnCount() const;
    float Extent(UiAxis axis, int cells) const;

    Vec2 _cellSize{100.0f};
    Vec2 _spacing{0.0f};
    int _columns = 0;
};

/// Sizes its object to its content, along the chosen axes.
class ContentSizeFitter final : public LayoutController {
public:
    bool FitsWidth() const { return _horizontal; }
    void SetFitsWidth(bool fits);
    bool FitsHeight() const { return _vertical; }
    void SetFitsHeight(bool fits);

    void Arrange(UiAxis axis) override;

private:
    bool _horizontal = false;
    bool _vertical = false;
};

} // namespace korvath
