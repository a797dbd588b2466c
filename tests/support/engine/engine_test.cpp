/*
 * Drives an engine by hand in fixed frames and turns logged errors into test failures. The
 * constructor listens to the log before it starts the engine, and the destructor shuts the engine
 * down before it counts errors, so both startup and shutdown are covered. RunFor and RunUntil
 * convert seconds to frames and advance through Step.
 */
#include "support/engine/engine_test.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "engine/tasks/background.h"

#include <cstdlib>
#include <thread>

namespace korvath {
namespace {

MATCHER_P2(IsWithin, expected, tolerance, "") {
    return Distance(arg, expected) <= tolerance;
}

} // namespace

EngineTest::EngineTest() {
    _log = Log::Listen([this](LogLevel level, std::string_view message) {
        if (level != LogLevel::Info) {
            (level == LogLevel::Error ? _errors : _warnings).emplace_back(message);
        }
    });
    Restart();
}

EngineTest::~EngineTest() {
    engine.reset();
    if (!_errors.empty()) {
        ADD_FAILURE() << _errors.size() << " errors were logged, beginning with:\n"
                      << fmt::format("{}", fmt::join(std::span(_errors).first(
                                                         std::min<std::size_t>(_errors.size(), 5)),
                                                     "\n"));
    }
    if (!_temporaryFolder.empty()) {
        std::filesystem::remove_all(_temporaryFolder);
    }
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine->Step(FrameSeconds);
    }
}

void EngineTest::RunFor(float seconds) {
    // Rounded because a quotient such as 8.9999 would otherwise lose a frame.
    Step(RoundHalfAwayToInt(seconds / FrameSeconds));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float timeoutSeconds) {
    // The condition is tested before each step and once after the last, so a timeout of zero still
    // tests it once.
    for (int left = RoundHalfAwayToInt(timeoutSeconds / FrameSeconds); !condition();) {
        if (IsAwaitingTheWorld()) {
            // However cheap the frames, an answer from outside takes its own time.
            const auto start = std::chrono::steady_clock::now();
            Step();
            std::this_thread::sleep_until(start + std::chrono::duration<float>(FrameSeconds));
            continue;
        }
        if (left-- == 0) {
            return false;
        }
        Step();
    }
    return true;
}

void EngineTest::Restart(EngineOptions options) {
    if (engine) {
        // Read while the old engine still runs, then added to the clock that both engines share.
        const TimeSpan elapsed = TimeSpan::FromSeconds(Time::RealNow());
        // Assigning the new engine directly would build it while the old one was alive.
        engine.reset();
        clock->Advance(elapsed);
    }
    options.wallClock = clock;
    engine = std::make_unique<Engine>(std::move(options));
    // The game speaks the machine's language; tests speak English whatever the locale.
    Engine::Get<Device>().languageCode = "en";
}

const std::filesystem::path& EngineTest::TemporaryFolder() {
    if (_temporaryFolder.empty()) {
        // mkdtemp overwrites the X's in place, so it needs a writable string.
        std::string pattern = std::filesystem::temp_directory_path() / "korvath-test-XXXXXX";
        _temporaryFolder = mkdtemp(pattern.data());
    }
    return _temporaryFolder;
}

std::vector<std::string> EngineTest::TakeErrors() {
    // Errors taken here are gone from the list and no longer fail the test at its end.
    return std::exchange(_errors, {});
}

std::vector<std::string> EngineTest::TakeWarnings() {
    return std::exchange(_warnings, {});
}

::testing::Matcher<Vec3> IsNear(Vec3 expected, float tolerance) {
    return IsWithin(expected, tolerance);
}

::testing::AssertionResult LeavesTheGamesNumbers(const std::function<void()>& action) {
    // Both are copies, so drawing from them to compare leaves the shared generator alone.
    Random before = Random::Shared();
    action();
    Random after = Random::Shared();
    if (after.NextBits() == before.NextBits()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "it drew from the game's random numbers";
}

} // namespace korvath

void glm::PrintTo(const vec3& vector, std::ostream* stream) {
    *stream << fmt::format("({}, {}, {})", vector.x, vector.y, vector.z);
}
