#pragma once

#include "utility/scenes/scene_loader.h"

#include <string>

namespace korvath {

// What the windows need of the game flow, which binds these.

struct GameLoadSettings {
    SceneSelector preloaderScene;
    SceneSelector gameScene;
    /// Start-up stops after its first state, and no loading screen is shown.
    bool enableTest = false;
    SceneSelector testScene; ///< Not read.
};

class IAppBuildInfoProvider {
public:
    virtual ~IAppBuildInfoProvider() = default;
    virtual std::string GetBuildNumber() const = 0;
    virtual std::string GetCommitHash() const = 0;
};

class IMissionRestarter {
public:
    virtual ~IMissionRestarter() = default;
    /// Starts the present level again, with a new hero.
    virtual void RestartMission() = 0;
};

} // namespace korvath
