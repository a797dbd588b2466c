/*
 * Moves a list of elements by dragging, gliding and snapping. InitScrollContainer builds the
 * elements and activates the controller; pointer events then change the state and shift the
 * container, while physics steps measure distances, select the nearest element and move the list
 * as the state demands. _distance runs parallel to _elements, so it has to be measured again
 * whenever the list changes. ScrollController polls the pointers inside its state methods instead
 * of listening to a trigger.
 */
#include "utility/interface/scroll_controller.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/button.h"
#include "engine/content/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

/// Closer than this is at the centre.
constexpr float Arrived = 0.01f;

} // namespace

void TriggerScrollController::CheckComponents() {
    const Handle<EventTrigger> trigger = scroll->GetOrAdd<EventTrigger>();
    // An event that already has a listener is left alone, so calling this again does not make a
    // drag count twice.
    if (!trigger->BeginDrag.HasListeners()) {
        trigger->BeginDrag.Add(this,
                               [this](const UiPointer& pointer) { BeginDrag(pointer.position); });
    }
    if (!trigger->Drag.HasListeners()) {
        trigger->Drag.Add(this, [this](const UiPointer& pointer) { StartDrag(pointer.position); });
    }
    if (!trigger->EndDrag.HasListeners()) {
        trigger->EndDrag.Add(this, [this](const UiPointer&) { EndDrag(); });
    }
}

void TriggerScrollController::InitScrollContainer(std::span<const std::any> data) {
    Reset();
    for (const std::any& item : data) {
        _elements.push_back(scrollElement->Instantiate<IElement>(
            {.parent = scrollContainer->Object(), .active = true}));
        _elements.back()->Init(item);
    }
    // The elements reach their spaced positions only through the layout, so it has to run before
    // distances are measured.
    Engine::Get<CanvasSystem>().UpdateLayouts();
    ClaculateDistance();
    _active = true;
}

void TriggerScrollController::Reset() {
    _active = false;
    // Also puts the state back to Default, whatever it was.
    SetDrag(false);
    _speed = 0.0f;
    _selectedElementId = NoneSelected;
    for (; !_elements.empty(); _elements.pop_back()) {
        _elements.back()->Object().Destroy();
    }
    _distance.clear();
}

Handle<IElement> TriggerScrollController::SelectedElement() const {
    const bool isValid = _selectedElementId >= 0 && _selectedElementId < CountElements();
    return isValid ? _elements[_selectedElementId] : nullptr;
}

void TriggerScrollController::SetSelectedElementId(int id) {
    // Choosing the selected element again does nothing, so the event fires only on a real change,
    // although physics steps call this repeatedly.
    if (id == _selectedElementId || id < 0 || id >= CountElements()) {
        return;
    }
    if (const Handle<IElement> previous = SelectedElement()) {
        previous->UnSelect();
    }
    _selectedElementId = id;
    _elements[id]->Select();
    setSelectedEvents.Invoke();
}

void TriggerScrollController::SetDrag(bool drag) {
    _drag = drag;
    _state = drag ? ScrollState::Move : ScrollState::Default;
}

void TriggerScrollController::SetIndexAndPosition(int id) {
    id = id >= 0 && id < CountElements() ? id : 0;
    SetSelectedElementId(id);
    UpdatePosition(CentringPosition(id));
    _state = ScrollState::Default;
}

float TriggerScrollController::GetIndexPosition(int id) const {
    // Positions lie evenly around the middle of the list. With 5 elements spaced 100 apart, id 0
    // gives 200, id 2 gives 0 and id 4 gives -200.
    return -elementDistance * (float(id) - float(CountElements() - 1) / 2.0f);
}

float TriggerScrollController::CentringPosition(int id) const {
    // A vertical list runs downwards, against its axis.
    return aligment == AligmentType::Vertical ? -GetIndexPosition(id) : GetIndexPosition(id);
}

void TriggerScrollController::UpdateStates() {
    for (const Handle<IElement>& element : _elements) {
        element->UpdateState();
    }
}

void TriggerScrollController::BeginDrag(Vec2 pointer) {
    if (_active) {
        SetDrag(true);
        _oldPosition = pointer;
    }
}

void TriggerScrollController::StartDrag(Vec2 pointer) {
    if (!_active) {
        return;
    }
    // The exchange stores the new pointer position and yields the old one, so each call covers
    // only the movement since the last. With swipeSpeed 60 and a delta of 1/60 the list follows
    // the pointer one to one.
    const float move =
        (pointer - std::exchange(_oldPosition, pointer))[Axis()] * Time::Delta() * swipeSpeed;
    // Kept for DefaultState, which glides on with it after the release.
    if (inertia) {
        _speed = Clamp(move, -inertiaLimit, inertiaLimit);
    }
    MoveScrollContainer(move);
}

void TriggerScrollController::EndDrag() {
    if (_active) {
        SetDrag(false);
    }
}

void TriggerScrollController::OnPhysicsStep() {
    // An empty list has no nearest element, and UpdateSelectedElement dereferences the minimum
    // unchecked.
    if (!_active || _elements.empty()) {
        return;
    }
    if (_state == ScrollState::Move) {
        MoveState();
    } else if (_state == ScrollState::Default) {
        DefaultState();
    } else if (_state != ScrollState::Idle) {
        // MoveToNext and MoveToConcrete differ only in how close counts as arrived.
        MoveToSelected(_state == ScrollState::MoveToNext ? Arrived : minDistanceForMoveToElement);
    }
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        _elements[i]->UpdateDistanceToCenter(_distance[i] / elementDistance);
    }
}

void TriggerScrollController::MoveState() {
    ClaculateDistance();
    UpdateSelectedElement();
}

void TriggerScrollController::DefaultState() {
    ClaculateDistance();
    UpdateSelectedElement();
    // Gliding comes before snapping, which waits until the speed is exactly 0. Without
    // enableCenterSelected the list may then rest anywhere between inner elements.
    if (_speed != 0.0f) {
        MoveByInertia();
    } else if (enableCenterSelected || _selectedElementId == 0 ||
               _selectedElementId == CountElements() - 1) {
        LerpToElement(_selectedElementId);
    }
}

void TriggerScrollController::MoveToSelected(float arrivalDistance) {
    ClaculateDistance();
    if (SelectedElement()) {
        LerpToElement(_selectedElementId);
    }
    // With nothing selected there is no goal, so the state falls back to Default at once.
    if (!SelectedElement() || _distance[_selectedElementId] <= arrivalDistance) {
        _state = ScrollState::Default;
    }
}

void TriggerScrollController::ClaculateDistance() {
    _distance.clear();
    for (const Handle<IElement>& element : _elements) {
        _distance.push_back(std::abs((scroll->Position() - element->Object().Position())[Axis()]));
    }
}

void TriggerScrollController::UpdateSelectedElement() {
    // Of two equally near elements, the one with the lower id is selected.
    const auto nearest = std::ranges::min_element(_distance);
    _minDistance = *nearest;
    SetSelectedElementId(int(nearest - _distance.begin()));
}

void TriggerScrollController::LerpToElement(int id) {
    const float current = scrollContainer->AnchoredPosition()[Axis()];
    const float target = CentringPosition(id);
    const float step = Time::Delta() * scrollSpeed;
    // The step is a share of the remaining way with lerp, and a length without it. A scrollSpeed
    // of 5 and a delta of 0.02 give 0.1: a tenth of the way, or 0.1 units.
    UpdatePosition(lerp ? Lerp(current, target, step) : MoveTowards(current, target, step));
}

void TriggerScrollController::UpdatePosition(float position) {
    Vec2 anchored = scrollContainer->AnchoredPosition();
    anchored[Axis()] = position;
    scrollContainer->SetAnchoredPosition(anchored);
}

void TriggerScrollController::MoveScrollContainer(float length) {
    // Between two elements the nearest is at most half a spacing away, so this resistance sets in
    // only beyond the ends. With a spacing of 100, a distance of 60 lets 0.4 of the movement
    // through, and 100 none.
    if (_minDistance > elementDistance / 2.0f) {
        length *= Clamp01(1.0f - _minDistance / elementDistance);
    }
    Vec3 position = scrollContainer->Object().Position();
    position[Axis()] += length;
    scrollContainer->Object().SetPosition(position);
}

void TriggerScrollController::MoveByInertia() {
    // A borderStopper below 0.5 could also end a glide midway between two elements.
    const bool isPastEnd = _minDistance >= elementDistance * borderStopper;
    _speed = isPastEnd ? 0.0f : MoveTowards(_speed, 0.0f, inertiaFactor);
    MoveScrollContainer(_speed);
}

void ScrollController::DefaultState() {
    MoveState();
    // Snaps to the element that MoveState has just selected; inertia and enableCenterSelected play
    // no part here.
    LerpToElement(SelectedElementId());
}

void ScrollController::MoveState() {
    // Comes before the base step, so that distances and selection already include this drag.
    HandleSwipe();
    TriggerScrollController::MoveState();
}

void ScrollController::HandleSwipe() {
    const std::span<const Pointer> pointers = Engine::Get<Input>().Pointers();
    if (pointers.empty()) {
        EndDrag();
    } else if (Drag()) {
        StartDrag(pointers.front().position);
    } else {
        // The first step of a touch only records the position; movement starts with the next one,
        // which keeps the list from jumping by the gap to an earlier touch.
        BeginDrag(pointers.front().position);
    }
}

KORVATH_ENUM(AligmentType, Horizontal, Vertical);

KORVATH_DESCRIBE(TriggerScrollController) {
    type.Field("aligment", &Self::aligment)
        .Field("scroll", &Self::scroll)
        .Field("scrollContainer", &Self::scrollContainer)
        .Field("scrollElement", &Self::scrollElement)
        .Field("scrollSpeed", &Self::scrollSpeed)
        .Field("swipeSpeed", &Self::swipeSpeed)
        .Field("minDistanceForMoveToElement", &Self::minDistanceForMoveToElement)
        .Field("lerp", &Self::lerp)
        .Field("inertia", &Self::inertia)
        .Field("inertiaFactor", &Self::inertiaFactor)
        .Field("inertiaLimit", &Self::inertiaLimit)
        .Field("borderStopper", &Self::borderStopper)
        .Field("elementDistance", &Self::elementDistance)
        .Field("enableCenterSelected", &Self::enableCenterSelected)
        .Field("setSelectedEvents", &Self::setSelectedEvents);
}

KORVATH_DESCRIBE(ScrollController) {}

} // namespace korvath
