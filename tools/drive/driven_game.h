#pragma once

#include "drive_options.h"
#include "engine/core/engine.h"
#include "engine/render/display.h"
#include "hands.h"
#include "run_record.h"
#include "save_trace.h"

#include <functional>

namespace korvath {

/// The whole game on a stepped clock. Every failure is an exception.
class DrivenGame {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    /// Loads the boot scene.
    explicit DrivenGame(DriveOptions options);

    /// Runs one frame. Throws once the game has asked to quit.
    void Step();
    /// Calls `eachFrame`, if there is one, before every frame.
    void RunFor(float seconds, const std::function<void()>& eachFrame = {});
    /// Throws, saying what was `awaited`, if the condition still does not hold after that time.
    void RunUntil(const std::function<bool()>& condition, float timeoutSeconds,
                  std::string_view awaited, const std::function<void()>& eachFrame = {});

    /// Shuts the game down, and reports on the run. Errors of the shutdown count too.
    Json Finish();

    /// As of the end of the last frame: it takes a hit test through the windows, and the bot and
    /// the record both ask every frame.
    bool IsFighting() const { return _isFighting; }

    ImageData Screenshot();
    /// For a run that takes pictures later: the game leaves undone what only the picture needs
    /// while nothing draws, so from now on the frames count as seen.
    void PrepareToDraw();
    const DriveOptions& Options() const { return _options; }

    RunRecord record;
    Hands hands;

private:
    Display& OpenDisplay();
    /// Throws, naming the broken content if that is why, once the game has asked to quit.
    void ThrowIfQuit() const;
    void KeepPaceWithTheWorld(RunRecord::Clock::time_point frameStart) const;

    DriveOptions _options;
    std::optional<Engine> _engine;
    std::optional<Display> _display;
    Subscription _seen;
    std::optional<SaveTrace> _saveTrace;
    bool _isSavePrepared = false;
    bool _isFighting = false;
    /// As of the start of the last frame.
    bool _isAwaitingTheWorld = false;
};

} // namespace korvath
