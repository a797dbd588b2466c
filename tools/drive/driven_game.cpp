#include "driven_game.h"

#include "engine/assets/image_data.h"
#include "engine/content/content_library.h"
#include "engine/content/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/links.h"
#include "engine/preferences/preferences.h"
#include "engine/tasks/background.h"
#include "game_flow/startup/boot.h"
#include "game_view.h"
#include "save_preparation.h"

#include <fmt/format.h>
#include <thread>

namespace korvath {
namespace {

constexpr int FramesBetweenShots = 120;

int FramesIn(float seconds) {
    return RoundHalfAwayToInt(seconds / DrivenGame::FrameSeconds);
}

/// A monkey presses "Privacy policy" too.
void KeepLinksClosed() {
    Engine::Get<Links>().browser = [](const std::string&, Links::Failed) { return true; };
}

} // namespace

DrivenGame::DrivenGame(DriveOptions options)
    : _options(std::move(options)),
      _engine(EngineOptions{.seed = _options.seed,
                            .dataFolder = _options.dataFolder,
                            .wallClock = std::make_shared<SteppedClock>()}) {
    Preferences::Current();
    if (!_options.saveTrace.empty()) {
        _saveTrace.emplace(_options.saveTrace);
    }
    KeepLinksClosed();
    BootGame([this] {
        if (_options.drawSize) {
            OpenDisplay().drawsEveryFrame = true;
        }
    });
    // Broken content stops the game before it has built anything to watch.
    ThrowIfQuit();
    if (!_options.shotsFolder.empty()) {
        PrepareToDraw();
    }
    record.WatchGame();
}

void DrivenGame::ThrowIfQuit() const {
    if (_engine->IsQuitRequested()) {
        const std::optional<std::string>& failure = ContentLibrary::Current().Failure();
        throw std::runtime_error(
            fmt::format("the game quit with status {}{}", _engine->ExitStatus(),
                        failure ? ": the content is broken: " + *failure : ""));
    }
}

void DrivenGame::Step() {
    ThrowIfQuit();
    if (!_isSavePrepared && game_view::StateName() == "PreloadedState") {
        _isSavePrepared = true;
        PrepareSave(_options);
    }
    hands.Advance();
    _isAwaitingTheWorld = IsAwaitingTheWorld();
    const RunRecord::Clock::time_point start = RunRecord::Clock::now();
    _engine->Step(FrameSeconds);
    if (_options.drawSize) {
        record.CountDrawing(RunRecord::Clock::now() - start);
    }
    KeepPaceWithTheWorld(start);
    if (_saveTrace) {
        _saveTrace->AfterFrame();
    }
    _isFighting = game_view::IsFighting();
    record.CountFrame(_isFighting);
    if (!_options.shotsFolder.empty() && Time::Frame() % FramesBetweenShots == 0) {
        SavePng(Screenshot(), _options.shotsFolder / fmt::format("{:04.0f}s.png", Time::RealNow()));
    }
}

/// While the game waits for an answer from the network, for so many seconds of real time, racing
/// through frames would only make the wait look like minutes of a stalled start.
void DrivenGame::KeepPaceWithTheWorld(RunRecord::Clock::time_point frameStart) const {
    if (_isAwaitingTheWorld) {
        std::this_thread::sleep_until(frameStart + std::chrono::duration<float>(FrameSeconds));
    }
}

void DrivenGame::RunFor(float seconds, const std::function<void()>& eachFrame) {
    const std::int64_t end = Time::Frame() + FramesIn(seconds);
    RunUntil([end] { return Time::Frame() >= end; }, seconds, "the time to pass", eachFrame);
}

void DrivenGame::RunUntil(const std::function<bool()>& condition, float timeoutSeconds,
                          std::string_view awaited, const std::function<void()>& eachFrame) {
    // The frames of a wait for the network are no lack of progress: they end by its deadline.
    for (int left = FramesIn(timeoutSeconds); !condition(); left -= _isAwaitingTheWorld ? 0 : 1) {
        if (left == 0) {
            throw std::runtime_error(fmt::format("waited {} s for {}, in {}", timeoutSeconds,
                                                 awaited, game_view::StateName()));
        }
        if (eachFrame) {
            eachFrame();
        }
        Step();
    }
}

Json DrivenGame::Finish() {
    Json report = record.Report();
    _seen.Reset();
    _display.reset();
    _engine.reset();
    report.Set("errors", record.Errors());
    return report;
}

ImageData DrivenGame::Screenshot() {
    return OpenDisplay().Screenshot();
}

void DrivenGame::PrepareToDraw() {
    // The display itself opens with the first picture, as the game would choose another graphics
    // quality if it were there from the start.
    if (!_seen) {
        _seen = _engine->Watch();
    }
}

Display& DrivenGame::OpenDisplay() {
    if (!_display) {
        _display.emplace(
            WindowSettings{.size = _options.drawSize.value_or(PixelSize{}), .offscreen = true});
        KeepLinksClosed();
    }
    return *_display;
}

} // namespace korvath
