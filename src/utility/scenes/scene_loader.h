#pragma once

#include "engine/routines/routine.h"

#include <functional>
#include <string>
#include <vector>

namespace korvath {

class ICoroutineRunner;
class Json;

/// Names a scene. Content writes it as the scene's id.
struct SceneSelector {
    std::string scene;

    static SceneSelector FromJson(const Json& json);
    Json ToJson() const;
    const std::string& ToString() const { return scene; }
};

/// Numbers the scenes, for `CoroutineExtention::LoadScene`.
struct SceneList {
    std::vector<std::string> scenes;
};

class SceneLoader : public virtual Tracked {
public:
    explicit SceneLoader(Handle<ICoroutineRunner> coroutineRunner)
        : _coroutineRunner(coroutineRunner) {}

    /// Replaces the scene and calls `onLoaded` at the end of the frame in which that is done; not
    /// if it fails, which is logged. For the active scene, without a reload, it calls at once.
    void Load(std::string name, std::function<void()> onLoaded = {},
              bool reloadCurrentScene = false);

private:
    Routine LoadScene(std::string name, std::function<void()> onLoaded, bool reloadCurrentScene);

    Handle<ICoroutineRunner> _coroutineRunner;
};

} // namespace korvath
