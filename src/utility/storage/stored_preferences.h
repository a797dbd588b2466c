#pragma once

#include "engine/core/date_time.h"

#include <string>
#include <string_view>

// The two families of values that the game keeps in `Preferences`. Every read takes the value to
// give when the key is absent. A stored value that cannot be decoded is logged as an error and
// read as absent.

namespace korvath {

enum class DateTimeKind { Unspecified, Utc, Local };

/// Readable values under their own keys. For plain numbers and texts use `Preferences` itself.
class PlainPreferences {
public:
    static bool GetBool(std::string_view key, bool fallback);
    static void SetBool(std::string_view key, bool value);

    /// A time stored as local comes back in the present local time; any other as it was given.
    static DateTime GetDateTime(std::string_view key, DateTime fallback = {});
    static void SetDateTime(std::string_view key, DateTime value,
                            DateTimeKind kind = DateTimeKind::Utc);
};

/// The content asset "encrypted_preferences".
struct EncryptedPreferencesSettings {
    /// 32 ASCII characters. Changing it makes every existing save unreadable.
    std::string key;
};

/// Values whose key and content are both enciphered, to keep them from casual editing.
class EncryptedPreferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// What `key` is called in `Preferences`.
    static std::string StoredKey(std::string_view key);
};

} // namespace korvath
