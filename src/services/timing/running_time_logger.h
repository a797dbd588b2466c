#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvath {

/// The milestones of start-up, each with the milliseconds since the engine started.
class RunningTimeLogger {
public:
    /// In order. A key is the mark's position and its name: "3_Game.Initialize".
    using Events = std::vector<std::pair<std::string, int>>;

    static void WriteEvent(std::string_view eventName);
    static const Events& GetEvents();
    /// Unlike the engine's real time, it also advances within a frame.
    static int RealtimeSinceStartupMs();

    // The program calls these as it loads.
    static void AfterAssembliesLoaded() { WriteEvent("AfterAssembliesLoaded"); }
    static void BeforeSplashScreen() { WriteEvent("BeforeSplashScreen"); }
    static void BeforeSceneLoad() { WriteEvent("BeforeSceneLoad"); }
    static void AfterSceneLoad() { WriteEvent("AfterSceneLoad"); }
};

} // namespace korvath
