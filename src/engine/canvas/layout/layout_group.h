#pragma once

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

/// A component that sets rectangles. The enabled ones run after the late updates of every frame.
class LayoutController : public Component {
public:
    virtual void Arrange(UiAxis axis) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// How a layout group treats this child.
class LayoutElement final : public Component {
public:
    float flex = 0.0f;   ///< Its share of the room that a row or column has left over.
    bool ignore = false; ///< The group leaves it where its own anchors put it.
};

/// Places the active children of its object. A child gets the size that its rectangle asks for, or
/// along an axis where that is 0, what its content needs.
class LayoutGroup : public LayoutController, public ILayoutContent {
public:
    Insets padding;
    Alignment align; ///< Of the children, within the room they do not fill.

protected:
    std::vector<RectTransform*> Items() const;
    /// Where something of that size starts, from the left or top edge of the group.
    float AlignedStart(UiAxis axis, float size) const;
    float InnerSize(UiAxis axis) const;
};

/// A row or a column. When the room is short, the children sized by their content give way.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool stretch = false; ///< Children fill the group across its direction.

    float PreferredSize(UiAxis axis) const override;
    void Arrange(UiAxis axis) override;

protected:
    explicit LinearLayout(UiAxis direction) : _direction(direction) {}

private:
    UiAxis _direction;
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
    Vec2 cellSize{100.0f};
    Vec2 spacing{0.0f};
    int columns = 0; ///< 0 takes as many as fit the width.

    float PreferredSize(UiAxis axis) const override;
    void Arrange(UiAxis axis) override;

private:
    int ColumnCount() const;
    float Extent(UiAxis axis, int cells) const;
};

/// Sizes its object to its content, along the chosen axes.
class ContentSizeFitter final : public LayoutController {
public:
    bool horizontal = false;
    bool vertical = false;

    void Arrange(UiAxis axis) override;
};

} // namespace korvath
