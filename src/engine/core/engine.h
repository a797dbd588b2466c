#pragma once

#include "engine/core/event.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace korvath {

class IWallClock;

/// The steps of a frame, in order. The three physics phases repeat once for each physics step.
enum class FramePhase {
    Input,
    PhysicsCallbacks,
    PhysicsSimulation,
    PhysicsRoutines,
    Start,
    Update,
    Tick,
    Routines,
    Tasks,
    Tweens,
    Animation,
    LateUpdate,
    Cameras,
    LateTick,
    Layout,
    Draw,
    EndOfFrame,
    Destruction,
    Flush,
};

struct EngineOptions {
    std::uint64_t seed = 1;
    /// Where the player's files are kept. When empty, nothing is written to disk.
    std::filesystem::path dataFolder;
    /// The system's clock when absent.
    std::shared_ptr<IWallClock> wallClock;
    /// Whether a failure that ends the game may be told in a message box. Only the game in a window
    /// of its own may: the box waits for someone to close it, and would hold up any other run.
    bool tellsFailuresInABox = false;
};

/// Owns the world, the clocks and every other value of which the game has just one.
///
/// One engine exists at a time, and it belongs to the main thread. A second one, made after the
/// first is destroyed, shares nothing with it.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Destroys the scene, then the routines, then the systems from the newest to the oldest.
    ~Engine();

    static Engine& Current();
    static bool Exists();

    /// The engine's one `System`, default-constructed on first use.
    template <class System>
    static System& Get() {
        if (System* existing = Find<System>()) {
            return *existing;
        }
        return Install(std::make_unique<System>());
    }

    /// The engine's `System` if it has been made; null also when there is no engine.
    template <class System>
    static System* Find() {
        return static_cast<System*>(FindSystem(SystemIndex<System>()));
    }

    /// Supplies a system that needs arguments, or an implementation of an interface.
    template <class System>
    static System& Install(std::unique_ptr<System> system) {
        System& installed = *system;
        Current().AddSystem(SystemIndex<System>(), {system.release(), &Delete<System>});
        return installed;
    }

    /// Runs one frame that took `realSeconds`.
    void Step(float realSeconds);

    /// Calls `action` in that phase of every frame, after those who asked earlier.
    Subscription OnPhase(FramePhase phase, std::function<void()> action);
    bool IsInPhysicsStep() const { return _inPhysicsStep; }

    /// Whether anyone sees the frames: a display is open, or a picture is about to be taken. What
    /// only the picture needs may be left undone while nobody does.
    bool IsDrawn() const { return _viewers > 0; }
    /// Counts as one who sees the frames until the token is dropped, which must be before the
    /// engine goes.
    Subscription Watch();
    /// Raised when someone starts to see the frames after nobody did, so that what only the picture
    /// needs can catch up before anything is drawn.
    const Event<>& OnDrawingStarts() const { return _onDrawingStarts; }

    /// Keeps `object` until the end of the frame, for things that are dropped while on the stack.
    template <class T>
    void Retire(std::unique_ptr<T> object) {
        RetireErased({const_cast<std::remove_const_t<T>*>(object.release()), &Delete<T>});
    }

    const EngineOptions& Options() const { return _options; }

    /// The platform tells the game that it went to the background, or came back.
    void SetPaused(bool paused);
    const Event<bool>& OnPause() const { return _onPause; }

    /// Asks whoever runs the frames to stop and exit with `status`.
    void RequestQuit(int status = 0);
    bool IsQuitRequested() const { return _quitRequested; }
    int ExitStatus() const { return _exitStatus; }
    /// Raised once as the engine begins to shut down, while everything still exists.
    const Event<>& OnQuit() const { return _onQuit; }
    bool IsShuttingDown() const { return _shuttingDown; }

private:
    friend class Time;
    using Erased = std::unique_ptr<void, void (*)(void*)>;

    struct Clocks {
        float scale = 1.0f;
        float delta = 0.0f;
        float realDelta = 0.0f;
        double now = 0.0;
        double realNow = 0.0;
        double unsimulated = 0.0;
        std::int64_t frame = 0;
    };

    template <class T>
    static void Delete(void* object) {
        delete static_cast<T*>(object);
    }

    template <class System>
    static std::size_t SystemIndex() {
        static const std::size_t index = NextSystemIndex();
        return index;
    }

    static std::size_t NextSystemIndex();
    static void* FindSystem(std::size_t index);
    void AddSystem(std::size_t index, Erased system);
    void RetireErased(Erased object);
    void FreeRetired();
    void RunPhases(FramePhase first, FramePhase last);

    EngineOptions _options;
    std::shared_ptr<IWallClock> _wallClock;
    Clocks _clocks;
    std::array<Event<>, static_cast<std::size_t>(FramePhase::Flush) + 1> _phases;
    Event<bool> _onPause;
    Event<> _onQuit;
    Event<> _onDrawingStarts;
    std::vector<void*> _systemByIndex;
    std::vector<std::pair<std::size_t, Erased>> _systems;
    std::vector<Erased> _retired;
    int _exitStatus = 0;
    int _viewers = 0;
    bool _inPhysicsStep = false;
    bool _paused = false;
    bool _quitRequested = false;
    bool _shuttingDown = false;
};

} // namespace korvath
