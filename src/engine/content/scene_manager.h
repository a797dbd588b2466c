#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace korvath {

class Container;

/// The progress of one request to load a scene.
struct SceneLoad {
    std::string name;
    bool isDone = false;
    /// The scene was missing or broken, which has been logged.
    bool hasFailed = false;
};

/// Replaces the scene with another, by the id of its asset. Roots that survive a scene load stay.
///
/// Each scene has an injection scope, a child of the game-wide one. Its objects are built inactive;
/// the components that are IInstallers fill the scope; everything is injected and activated; and
/// then the scope is started.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    static SceneManager& Current();

    /// Loads at the start of the next frame. Requests are served in order, one a frame.
    std::shared_ptr<const SceneLoad> LoadAsync(std::string name);
    /// Loads at once, and throws on failure. Only between frames, for it destroys the old scene.
    void Load(const std::string& name);
    /// Drops the sounds and models that nothing has used since the last call and nothing holds,
    /// and the clips that no animator holds; whatever needs them later reads them again. A scene
    /// load does it after the old scene goes.
    void ForgetUnusedAssets();
    /// The same between two levels of one scene, where the models that the last level used go too
    /// unless something still shows them: the kinds of the next level's enemies are only known
    /// once its waves come, and each is read again then.
    void ForgetLevelAssets();

    /// Empty until a scene has been loaded.
    const std::string& ActiveSceneName() const { return _activeName; }
    /// The scene's scope, or the game-wide one while there is no scene.
    Container& Scope() const;
    const Event<const std::string&>& OnLoaded() const { return _onLoaded; }

private:
    void ServeNextRequest();

    std::string _activeName;
    std::unique_ptr<Container> _scope;
    std::deque<std::shared_ptr<SceneLoad>> _requests;
    Event<const std::string&> _onLoaded;
    Subscription _frame;
};

} // namespace korvath
