#pragma once

#include "engine/preferences/preferences_file.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace korvath {

/// Writes snapshots to a preferences file on a thread of its own, at most one every `pause`.
/// A newer snapshot replaces one that is still waiting, and a failed one is tried again. Between
/// writes it keeps the file's lock, several times a pause.
class PreferencesWriter {
public:
    PreferencesWriter(std::unique_ptr<PreferencesFile> file, std::chrono::milliseconds pause);
    ~PreferencesWriter();

    void Submit(PreferenceTable snapshot);
    /// Writes what is waiting now, and blocks until that is done. False when it failed.
    bool Flush();
    /// The reason why writes began to fail, once for each run of failures, and once more should
    /// they fail for good (`WriteFailure::mustRestart`).
    std::optional<WriteFailure> TakeFailure();
    /// Whether writes have begun to go through only on the room held back for them on a full
    /// disk, once for each run of such writes.
    bool TakeSavedOnReserve();
    /// `PreferencesFile::Confirm`, and `Reject` after what is waiting has been dropped: both wait
    /// for a write under way.
    void Confirm();
    PreferencesFile::Loaded Reject();

private:
    void Run();
    void WriteWaiting(std::unique_lock<std::mutex>& lock);
    /// Runs `use` on the file while no write is under way.
    template <class Use>
    auto WithFile(std::unique_lock<std::mutex>& lock, Use use);
    void Record(std::optional<WriteFailure> failure);

    std::unique_ptr<PreferencesFile> _file;
    std::chrono::milliseconds _pause;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<PreferenceTable> _waiting;
    std::optional<WriteFailure> _unreportedFailure;
    std::chrono::steady_clock::time_point _lastTry;
    bool _writing = false;
    bool _failing = false;
    bool _failingForGood = false;
    bool _onReserve = false;
    bool _unreportedReserve = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace korvath
