#pragma once

#include <any>
#include <span>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/property_animation/scene_event.h"
#include "engine/scene/component.h"

namespace korvath {

class RectTransform;

enum class AligmentType { Horizontal, Vertical };
enum class ScrollState { Idle, Move, Default, MoveToNext, MoveToConcrete };

/// The view of one item of a carousel.
class IElement : public Component {
public:
    bool IsSelected() const { return isSelected; }

    virtual void Init(const std::any& /*data*/) {}
    virtual void Select() { isSelected = true; }
    virtual void UnSelect() { isSelected = false; }
    virtual void Click() {}
    virtual void UpdateState() {}
    /// In spacings between elements.
    virtual void UpdateDistanceToCenter(float /*val*/) {}

protected:
    bool isSelected = false;
};

class AbstractScroll : public Component {
public:
    virtual void CheckComponents() = 0;
    /// Replaces the list by one element for each item.
    virtual void InitScrollContainer(std::span<const std::any> data) = 0;
};

/// A carousel: equally spaced elements that are dragged along one axis. The one nearest the centre
/// is selected, and the list glides until an element rests there. It moves in physics steps.
class TriggerScrollController : public AbstractScroll {
public:
    static constexpr int NoneSelected = std::numeric_limits<int>::min();

    AligmentType aligment = AligmentType::Vertical;
    Handle<SceneObject> scroll;            ///< The viewport; its position is the centre.
    Handle<RectTransform> scrollContainer; ///< Its layout group spaces the elements.
    TemplateRef scrollElement;
    float scrollSpeed = 0.0f;
    float swipeSpeed = 60.0f;
    float minDistanceForMoveToElement = 5.0f;
    bool lerp = false; ///< Snap by a share of the way each step, instead of at constant speed.
    bool inertia = false;
    float inertiaFactor = 0.0f; ///< Speed lost in each step.
    float inertiaLimit = 0.0f;
    float borderStopper = 0.5f;        ///< Spacings past the end at which gliding stops.
    float elementDistance = 0.0f;      ///< Must be above 0.
    bool enableCenterSelected = false; ///< Snap to every element, not only the first and last.
    SceneEvent setSelectedEvents;

    void CheckComponents() override;
    void InitScrollContainer(std::span<const std::any> data) override;
    void Reset();

    const std::vector<Handle<IElement>>& Elements() const { return _elements; }
    int CountElements() const { return int(_elements.size()); }
    int SelectedElementId() const { return _selectedElementId; }
    void SetSelectedElementId(int id);
    /// Empty while nothing is selected.
    Handle<IElement> SelectedElement() const;
    float MinDistance() const { return _minDistance; }
    float Speed() const { return _speed; }
    bool Drag() const { return _drag; }
    void SetDrag(bool drag);
    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    ScrollState State() const { return _state; }
    void SetState(ScrollState state) { _state = state; }

    /// Selects and centres an element at once; the first, for an id that none has.
    void SetIndexAndPosition(int id);
    /// For a horizontal list, the container's position that centres the element.
    float GetIndexPosition(int id) const;
    void UpdateStates();

    void BeginDrag(Vec2 pointer);
    void StartDrag(Vec2 pointer);
    void EndDrag();

protected:
    virtual void DefaultState();
    virtual void MoveState();
    void ClaculateDistance();
    void UpdateSelectedElement();
    void LerpToElement(int id);

private:
    void OnCreate() override { CheckComponents(); }
    void OnPhysicsStep() override;

    int Axis() const { return aligment == AligmentType::Horizontal ? 0 : 1; }
    float CentringPosition(int id) const;
    void UpdatePosition(float position);
    void MoveToSelected(float arrivalDistance);
    void MoveScrollContainer(float length);
    void MoveByInertia();

    ScrollState _state = ScrollState::Idle;
    std::vector<Handle<IElement>> _elements;
    std::vector<float> _distance;
    float _minDistance = 0.0f;
    int _selectedElementId = NoneSelected;
    float _speed = 0.0f;
    bool _drag = false;
    bool _active = true;
    Vec2 _oldPosition{0.0f};
};

/// A carousel that follows the pointer anywhere on the screen, and always snaps.
class ScrollController final : public TriggerScrollController {
public:
    /// It reads the pointer itself, and needs nothing on its viewport.
    void CheckComponents() override {}

private:
    void DefaultState() override;
    void MoveState() override;
    void HandleSwipe();
};

} // namespace korvath
