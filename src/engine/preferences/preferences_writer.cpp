#include "engine/preferences/preferences_writer.h"

#include <algorithm>
#include <utility>

namespace korvath {
namespace {

constexpr std::chrono::milliseconds LockPause{100};

WriteFailure InUseFailure(const DataFolderInUseError& error) {
    return {.reason = error.what(),
            .lostToAnother = true,
            .mustRestart = dynamic_cast<const SavedByAnotherError*>(&error) != nullptr};
}

} // namespace

PreferencesWriter::PreferencesWriter(std::unique_ptr<PreferencesFile> file,
                                     std::chrono::milliseconds pause)
    : _file(std::move(file)), _pause(pause), _thread([this] { Run(); }) {}

PreferencesWriter::~PreferencesWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void PreferencesWriter::Submit(PreferenceTable snapshot) {
    {
        std::lock_guard lock(_mutex);
        _waiting = std::move(snapshot);
    }
    _changed.notify_all();
}

bool PreferencesWriter::Flush() {
    std::unique_lock lock(_mutex);
    WriteWaiting(lock);
    return !_failing;
}

std::optional<WriteFailure> PreferencesWriter::TakeFailure() {
    std::lock_guard lock(_mutex);
    return std::exchange(_unreportedFailure, std::nullopt);
}

bool PreferencesWriter::TakeSavedOnReserve() {
    std::lock_guard lock(_mutex);
    return std::exchange(_unreportedReserve, false);
}

template <class Use>
auto PreferencesWriter::WithFile(std::unique_lock<std::mutex>& lock, Use use) {
    _changed.wait(lock, [this] { return !_writing; });
    _writing = true;
    lock.unlock();
    struct Done {
        PreferencesWriter& writer;
        std::unique_lock<std::mutex>& lock;
        ~Done() {
            lock.lock();
            writer._writing = false;
            writer._changed.notify_all();
        }
    } done{*this, lock};
    return use(*_file);
}

void PreferencesWriter::Confirm() {
    std::unique_lock lock(_mutex);
    WithFile(lock, [](PreferencesFile& file) { file.Confirm(); });
}

PreferencesFile::Loaded PreferencesWriter::Reject() {
    std::unique_lock lock(_mutex);
    _waiting.reset();
    return WithFile(lock, [](PreferencesFile& file) { return file.Reject(); });
}

void PreferencesWriter::Run() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(_mutex);
    Clock::time_point nextWrite;
    // A write that failed on a flush is tried again a pause after it, as any other.
    const auto due = [&] { return _failing ? std::max(nextWrite, _lastTry + _pause) : nextWrite; };
    const auto writable = [&] { return _waiting && Clock::now() >= due(); };
    while (true) {
        if (_stopping) {
            return;
        }
        if (writable()) {
            WriteWaiting(lock);
            nextWrite = Clock::now() + _pause;
            continue;
        }
        // The lock is looked at more often than files are written, during a pause after a write
        // too, so that a second copy of the game has little time to start on a folder whose lock
        // was removed.
        const Clock::time_point lookAt = Clock::now() + LockPause;
        _changed.wait_until(lock, _waiting ? std::min(lookAt, due()) : lookAt,
                            [&] { return _stopping || writable(); });
        if (_stopping || writable() || Clock::now() < lookAt) {
            continue;
        }
        std::optional<WriteFailure> failure;
        std::optional<PreferenceTable> unsaved;
        WithFile(lock, [&](PreferencesFile& file) {
            try {
                file.KeepLock();
                unsaved = file.Unsaved();
            } catch (const DataFolderInUseError& error) {
                failure = InUseFailure(error);
            } catch (const std::exception&) {
                // The next write meets it too, and tells of it.
            }
        });
        if (failure) {
            Record(std::move(failure));
        }
        // The folder was made again, or emptied: what this copy saved last is saved again, unless
        // something newer is waiting.
        if (unsaved && !_waiting) {
            _waiting = std::move(unsaved);
        }
    }
}

void PreferencesWriter::Record(std::optional<WriteFailure> failure) {
    // Writes that have stopped for good are told of, even in a run of failures told already.
    if (failure && (!_failing || (failure->mustRestart && !_failingForGood))) {
        _unreportedFailure = failure;
    }
    _failing = failure.has_value();
    _failingForGood = failure && failure->mustRestart;
}

void PreferencesWriter::WriteWaiting(std::unique_lock<std::mutex>& lock) {
    _changed.wait(lock, [this] { return !_writing; });
    auto snapshot = std::exchange(_waiting, std::nullopt);
    if (!snapshot) {
        return;
    }
    _writing = true;
    lock.unlock();
    std::optional<WriteFailure> failure;
    try {
        _file->Write(*snapshot);
    } catch (const DataFolderInUseError& error) {
        failure = InUseFailure(error);
    } catch (const std::system_error& error) {
        failure = WriteFailure{
            .reason = error.what(), .readOnly = IsReadOnly(error), .full = IsFull(error)};
    } catch (const std::exception& error) {
        failure = WriteFailure{error.what()};
    }
    lock.lock();
    _lastTry = std::chrono::steady_clock::now();

    if (failure && !_waiting) {
        _waiting = std::move(snapshot);
    }
    if (!failure) {
        const bool onReserve = _file->SavedOnReserve();
        _unreportedReserve = _unreportedReserve || (onReserve && !_onReserve);
        _onReserve = onReserve;
    }
    Record(std::move(failure));
    _writing = false;
    _changed.notify_all();
}

} // namespace korvath
