#pragma once

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvath {

/// A real engine with no window, on a stepped clock. Any logged error that the test has not taken
/// fails it.
class EngineTest : public ::testing::Test {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    /// Real seconds.
    void RunFor(float seconds);
    /// Steps until `condition` holds; false if it still does not after `timeoutSeconds`. While the
    /// game awaits an answer from outside, the frames keep pace with real time and do not count.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition,
                                float timeoutSeconds = 10.0f);

    /// Shuts the engine down and starts another, as a relaunch would. The calendar carries on.
    void Restart(EngineOptions options = {});
    /// A folder of this test's own, removed when it ends.
    const std::filesystem::path& TemporaryFolder();

    /// What has been logged since the last call.
    std::vector<std::string> TakeErrors();
    std::vector<std::string> TakeWarnings();

    std::shared_ptr<SteppedClock> clock = std::make_shared<SteppedClock>();
    std::unique_ptr<Engine> engine;

private:
    std::filesystem::path _temporaryFolder;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    Subscription _log;
};

/// For EXPECT_THAT.
::testing::Matcher<Vec3> IsNear(Vec3 expected, float tolerance = 1e-3f);

/// For EXPECT_TRUE: whether `action` leaves the game's random numbers as they were, as whatever is
/// only seen or heard must.
::testing::AssertionResult LeavesTheGamesNumbers(const std::function<void()>& action);

} // namespace korvath

namespace glm {
void PrintTo(const vec3& vector, std::ostream* stream);
}
