#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/reflection/json.h"

namespace korvath {

class SceneObject;

/// One thing that a template asks to happen: a method is called, or a value is set.
struct SceneCall {
    Handle<SceneObject> object;
    std::string member; ///< "Class.member" of a component, or a member of the object itself.
    Json value;         ///< The new value, or the method's one argument.
};

/// A component's event whose effects are written in its template, as a list of calls:
///
///     "isAvailableEvent": [{"object": "Glow", "member": "active", "value": true}]
class SceneEvent {
public:
    std::vector<SceneCall> calls;

    /// A call whose object is gone is skipped; one that fails is logged, and the rest still run.
    void Invoke() const;
};

} // namespace korvath
