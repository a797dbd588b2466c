/*
 * Switches scenes in a routine and reports back through a callback. Load only starts the routine
 * on the coroutine runner; LoadScene does the waiting and the failure check.
 */
#include "utility/scenes/scene_loader.h"

#include "engine/content/scene_manager.h"
#include "engine/reflection/describe.h"
#include "utility/routines/coroutine_runner.h"

namespace korvath {

KORVATH_DESCRIBE(SceneList) {
    type.Field("scenes", &Self::scenes);
}

SceneSelector SceneSelector::FromJson(const Json& json) {
    return {json.AsString()};
}

Json SceneSelector::ToJson() const {
    return scene;
}

void SceneLoader::Load(std::string name, std::function<void()> onLoaded, bool reloadCurrentScene) {
    _coroutineRunner->StartCoroutine(
        LoadScene(std::move(name), std::move(onLoaded), reloadCurrentScene));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first co_await.
Routine SceneLoader::LoadScene(std::string name, std::function<void()> onLoaded,
                               bool reloadCurrentScene) {
    if (reloadCurrentScene || SceneManager::Current().ActiveSceneName() != name) {
        const auto load = SceneManager::Current().LoadAsync(name);
        co_await Until([load] { return load->isDone; });
        if (load->hasFailed) {
            co_return;
        }
        co_await EndOfFrame();
    }
    // The callback is empty by default, and calling an empty std::function would throw.
    if (onLoaded) {
        onLoaded();
    }
}

} // namespace korvath
