#include "utility/routines/coroutine_runner.h"

#include "engine/core/engine.h"

namespace korvath {
namespace {

struct RootRunnerSlot {
    Handle<CoroutineRunnerRoot> runner;
};

} // namespace

RoutineHandle CoroutineRunnerComponent::StartCoroutine(Routine routine) {
    return StartRoutine(std::move(routine));
}

CoroutineRunnerRoot& CoroutineRunnerRoot::Instance() {
    Handle<CoroutineRunnerRoot>& runner = Engine::Get<RootRunnerSlot>().runner;
    if (!runner || !runner->IsExist()) {
        const Handle<SceneObject> object = SceneObject::Create("CoroutinesRunner");
        object->SetSurvivesSceneLoad(true);
        runner = object->Add<CoroutineRunnerRoot>();
    }
    return *runner;
}

} // namespace korvath
