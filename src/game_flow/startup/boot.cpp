/*
 * Writes each load stage to the timing log just before that stage's work, so the order of the
 * calls is the log's order.
 */
#include "game_flow/startup/boot.h"

#include "engine/content/scene_manager.h"
#include "services/timing/running_time_logger.h"

namespace korvath {

void BootGame(const std::function<void()>& openWindow) {
    RunningTimeLogger::AfterAssembliesLoaded();
    RunningTimeLogger::BeforeSplashScreen();
    if (openWindow) {
        openWindow();
    }
    RunningTimeLogger::BeforeSceneLoad();
    SceneManager::Current().Load("boot");
}

} // namespace korvath
