#pragma once

#include "engine/core/event.h"
#include "engine/preferences/preference_table.h"
#include "engine/preferences/preferences_file.h"

#include <memory>
#include <string>
#include <string_view>

namespace korvath {

class PreferencesFile;
class PreferencesWriter;

/// The player's stored values: whole numbers, fractions and texts under text keys.
///
/// They live in the engine's data folder, or only in memory when it has none. Changes are taken
/// between frames, so those of one frame are saved together or not at all. They reach the disk
/// within a second, and when the game is paused or quits. A value read as another kind than it was
/// stored as gives the fallback.
class Preferences {
public:
    /// Throws `DataFolderInUseError` when another copy of the game has the folder, so a program
    /// should ask for `Current` before it does anything else; and `SaveUnreadableError` when the
    /// saved game is there but may not be read.
    Preferences();
    explicit Preferences(std::unique_ptr<PreferencesFile> file);
    ~Preferences();

    static Preferences& Current();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    bool HasKey(std::string_view key) const { return _table.contains(key); }
    /// Every stored value, as the next write would save it.
    const PreferenceTable& Table() const { return _table; }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes everything now and waits for it; false when that failed. Call it between frames.
    bool Flush();

    /// What was loaded is good, so each write from now on keeps the copy before it. Until this is
    /// called, only the last copy is ever replaced.
    void Confirm();
    /// What was loaded cannot be used, although the file was whole: the file is set aside like a
    /// damaged one, and the copy before it loaded in its place, or none when that was no good
    /// either. Every value changes, and the recovery notice says what happened. False when the
    /// values are kept only in memory, and there is nothing to fall back on.
    bool Reject();

    /// What to tell the player about a damaged file found at start; empty when there was none.
    const std::string& RecoveryNotice() const { return _recoveryNotice; }
    /// Raised when writes begin to fail, and again should they stop for good. They are logged and
    /// tried again.
    const Event<const WriteFailure&>& OnWriteFailed() const { return _onWriteFailed; }

private:
    template <class Kind>
    Kind Get(std::string_view key, Kind fallback) const;
    void Set(std::string_view key, PreferenceValue value);
    void SubmitChanges();
    void ReportFailure();

    PreferenceTable _table;
    bool _changed = false;
    std::string _recoveryNotice;
    Event<const WriteFailure&> _onWriteFailed;
    std::unique_ptr<PreferencesWriter> _writer;
    Subscriptions _subscriptions;
};

} // namespace korvath
