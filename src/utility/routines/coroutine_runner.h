#pragma once

#include "engine/scene/component.h"

namespace korvath {

/// Something that runs routines for others.
class ICoroutineRunner : public virtual Tracked {
public:
    /// Runs the first step before it returns. Throws if the runner cannot run routines just now.
    virtual RoutineHandle StartCoroutine(Routine routine) = 0;
    virtual void StopCoroutine(RoutineHandle routine) = 0;
    /// False once the runner's object is being destroyed.
    virtual bool IsExist() const = 0;
};

/// Base for a component that is its own runner. The routines end when its object is deactivated.
class CoroutineRunnerComponent : public Component, public virtual ICoroutineRunner {
public:
    RoutineHandle StartCoroutine(Routine routine) override;
    void StopCoroutine(RoutineHandle routine) override { routine.Stop(); }
    bool IsExist() const override { return !Object().IsBeingDestroyed(); }
};

/// The runner for routines that belong to no scene.
class CoroutineRunnerRoot final : public CoroutineRunnerComponent {
public:
    /// Made on first use, on an object that survives scene loads.
    static CoroutineRunnerRoot& Instance();
};

} // namespace korvath
