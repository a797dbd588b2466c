#pragma once

#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace korvath {

/// Base of a component `T` of which the scene has one.
template <class T>
class Singletone : public Component {
public:
    /// The first active `T` in the scene, remembered until it is destroyed. Empty when there is
    /// none: nothing is created.
    static Handle<T> Instance() {
        Handle<T>& instance = Engine::Get<Remembered>().instance;
        if (!instance) {
            instance = World::Current().FindFirst<T>();
        }
        return instance;
    }

private:
    struct Remembered {
        Handle<T> instance;
    };
};

} // namespace korvath
