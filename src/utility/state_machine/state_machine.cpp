/*
 * Runs one active state and switches it by guarded transitions filed under the state's class.
 * SetState caches the list belonging to the state it enters, and OnUpdate searches the shared list
 * and then that one.
 */
#include "utility/state_machine/state_machine.h"

namespace korvath {
namespace {

// On a polymorphic reference typeid gives the runtime class, so instances of one class share a
// key.
std::type_index ClassOf(const IBaseState& state) {
    return typeid(state);
}

} // namespace

void StateMachine::AddTransition(Handle<IBaseState> from, std::shared_ptr<ITransition> transition) {
    _transitions[ClassOf(*from)].push_back(std::move(transition));
}

void StateMachine::AddAnyTransition(std::shared_ptr<ITransition> transition) {
    _anyTransitions.push_back(std::move(transition));
}

void StateMachine::OnUpdate() {
    // At most one transition is taken per update, and the state it enters is updated in the same
    // call.
    if (const ITransition* transition = FindActiveTransition()) {
        SetState(transition->To());
    }
    if (_activeState) {
        _activeState->OnUpdate();
    }
}

void StateMachine::OnFixedUpdate() {
    if (_activeState) {
        _activeState->OnFixedUpdate();
    }
}

void StateMachine::SetState(Handle<IBaseState> state) {
    if (_activeState) {
        _activeState->Exit();
    }
    const auto transitions = _transitions.find(ClassOf(*state));
    // Map nodes do not move, so this pointer survives later insertions. A class without
    // transitions caches null until the next SetState.
    _activeTransitions = transitions == _transitions.end() ? nullptr : &transitions->second;
    _activeState = state;
    state->Enter();
}

const ITransition* StateMachine::FindActiveTransition() const {
    for (const Transitions* list : {&_anyTransitions, _activeTransitions}) {
        for (std::size_t index = 0; list != nullptr && index < list->size(); ++index) {
            if ((*list)[index]->IsActive()) {
                return (*list)[index].get();
            }
        }
    }
    return nullptr;
}

} // namespace korvath
