/*
 * Keeps the values in a table in memory, which reads and changes use directly, and passes it to a
 * writer when it has changed. Changes only raise a flag; the engine's flush phase, its pause event
 * or an explicit flush then submits the whole table. Without a file there is no writer and no
 * subscription, and the values stay in memory.
 */
#include "engine/preferences/preferences.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/preferences/preferences_writer.h"

namespace korvath {
namespace {

constexpr std::chrono::milliseconds PauseBetweenWrites{500};

std::unique_ptr<PreferencesFile> OpenDataFolder() {
    const std::filesystem::path& folder = Engine::Current().Options().dataFolder;
    return folder.empty() ? nullptr : std::make_unique<PreferencesFile>(folder);
}

} // namespace

Preferences::Preferences() : Preferences(OpenDataFolder()) {}

Preferences::Preferences(std::unique_ptr<PreferencesFile> file) {
    if (!file) {
        return;
    }
    PreferencesFile::Loaded loaded = file->Load();
    _table = std::move(loaded.table);
    _recoveryNotice = std::move(loaded.notice);
    if (!_recoveryNotice.empty()) {
        Log::Warning(_recoveryNotice);
    }
    // Loading comes first because the file is given away here; from now on it is reached only
    // through the writer. The callbacks below use the writer unchecked, so they are subscribed
    // only once it exists.
    _writer = std::make_unique<PreferencesWriter>(std::move(file), PauseBetweenWrites);

    Engine& engine = Engine::Current();
    _subscriptions += engine.OnPhase(FramePhase::Flush, [this] {
        SubmitChanges();
        ReportFailure();
    });
    _subscriptions += engine.OnPause().Subscribe([this](bool) { SubmitChanges(); });
}

// The members are still alive in this body, so the last changes can be submitted and waited for.
// Failure handlers may run here too.
Preferences::~Preferences() {
    Flush();
}

Preferences& Preferences::Current() {
    return Engine::Get<Preferences>();
}

template <class Kind>
Kind Preferences::Get(std::string_view key, Kind fallback) const {
    const auto entry = _table.find(key);
    // The kind must match exactly, with no conversion: a stored int 3 read as a float gives the
    // fallback.
    const Kind* value = entry == _table.end() ? nullptr : std::get_if<Kind>(&entry->second);
    return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    return Get(key, std::move(fallback));
}

void Preferences::Set(std::string_view key, PreferenceValue value) {
    const auto [entry, added] = _table.try_emplace(std::string(key));
    // A new entry starts as the int 0, so comparing alone would miss setting a new key to 0.
    // Storing an equal value again causes no write, but 1 and 1.0f differ in kind and count as a
    // change.
    if (added || entry->second != value) {
        entry->second = std::move(value);
        _changed = true;
    }
}

void Preferences::DeleteKey(std::string_view key) {
    _changed |= _table.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll() {
    _table.clear();
    _changed = true;
}

void Preferences::Confirm() {
    if (_writer) {
        _writer->Confirm();
    }
}

bool Preferences::Reject() {
    if (!_writer) {
        return false;
    }
    // Changes not yet submitted were made to the rejected table, so they are dropped with it.
    _changed = false;
    PreferencesFile::Loaded loaded = _writer->Reject();
    _table = std::move(loaded.table);
    _recoveryNotice = std::move(loaded.notice);
    Log::Warning(_recoveryNotice);
    return true;
}

bool Preferences::Flush() {
    if (!_writer) {
        return true;
    }
    // Submitting first puts the newest changes into the write that is waited for, and reporting
    // comes after it so that its failure is raised before this returns.
    SubmitChanges();
    const bool written = _writer->Flush();
    ReportFailure();
    return written;
}

void Preferences::SubmitChanges() {
    // The flag is cleared as it is read, so a frame without changes submits nothing.
    if (std::exchange(_changed, false)) {
        _writer->Submit(_table);
    }
}

void Preferences::ReportFailure() {
    if (_writer->TakeSavedOnReserve()) {
        Log::Warning("The disk is full: the game was saved in the room kept for it.");
    }
    if (const auto failure = _writer->TakeFailure()) {
        if (failure->lostToAnother) {
            Log::Warning("The saved game is shared with another copy of the game: {}",
                         failure->reason);
        } else {
            Log::Error("The game could not be saved: {}", failure->reason);
        }
        _onWriteFailed.Invoke(*failure);
    }
}

} // namespace korvath
