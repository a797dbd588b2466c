/*
 * Keeps typed values as text in the engine's preferences: booleans and dates plainly, numbers and
 * strings enciphered. Write puts a type marker before the Base64 of the encrypted text, and Read
 * drops the marker and undoes the steps in reverse. Names of encrypted entries are enciphered too,
 * and StoredKey derives them for reading, writing, lookup and deletion alike.
 */
#include "utility/storage/stored_preferences.h"

#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/cipher.h"
#include "engine/preferences/preferences.h"
#include "engine/reflection/describe.h"

#include <bit>
#include <cstring>

namespace korvath {
namespace {

// Numbers are copied to and from text in memory order, so a build with another byte order would
// misread stored values.
static_assert(std::endian::native == std::endian::little, "Numbers are stored as they lie");

// Read drops the marker without examining it, so callers must ask for the type they stored. An int
// and a float of equal size would pass for each other without an error.
constexpr char FloatMarker = '0';
constexpr char IntMarker = '1';
constexpr char StringMarker = '2';

TimeSpan LocalOffset() {
    // The clock may tick between the two readings; offsets are whole minutes.
    return TimeSpan::FromMinutes(std::round((Time::LocalNow() - Time::UtcNow()).TotalMinutes()));
}

std::string ZoneDesignator(DateTimeKind kind) {
    if (kind != DateTimeKind::Local) {
        return kind == DateTimeKind::Utc ? "Z" : "";
    }
    const TimeSpan offset = LocalOffset();
    // The sign comes from the ticks because the hours alone can lose it: minus 30 minutes has 0
    // hours and must give "-00:30".
    return fmt::format("{}{:02}:{:02}", offset.ticks < 0 ? '-' : '+', std::abs(offset.Hours()),
                       std::abs(offset.Minutes()));
}

const std::string& CipherKey() {
    return ContentLibrary::Current()
        .Load<EncryptedPreferencesSettings>("encrypted_preferences")
        .key;
}

std::string Encipher(std::string_view text) {
    return cipher::ToBase64(cipher::EncryptAes(text, CipherKey()));
}

template <class Number>
std::string TextOf(Number number) {
    return cipher::ToBase64({reinterpret_cast<const char*>(&number), sizeof number});
}

template <class T>
T ValueOf(std::string text) {
    // Strings are enciphered as they are, but numbers pass through TextOf first, so only numbers
    // need the second Base64 step undone.
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else {
        const std::string bytes = cipher::FromBase64(text);
        // The copy below needs exactly this many bytes. CipherError is the type that Read catches,
        // so a wrong length also ends in the fallback.
        if (bytes.size() != sizeof(T)) {
            throw cipher::CipherError("The data is not a number");
        }
        T number;
        std::memcpy(&number, bytes.data(), sizeof number);
        return number;
    }
}

template <class T>
T Read(std::string_view key, T fallback) {
    const std::string stored =
        Preferences::Current().GetString(EncryptedPreferences::StoredKey(key));
    // Also guards substr(1), which would throw out_of_range on empty text, an exception not caught
    // below. A stored empty string is not mistaken for an absent one, since its marker is always
    // there.
    if (stored.empty()) {
        return fallback;
    }
    try {
        return ValueOf<T>(cipher::DecryptAes(cipher::FromBase64(stored.substr(1)), CipherKey()));
    } catch (const cipher::CipherError& error) {
        Log::Error("The preference '{}' cannot be read: {}", key, error.what());
        return fallback;
    }
}

void Write(std::string_view key, char marker, std::string_view text) {
    Preferences::Current().SetString(EncryptedPreferences::StoredKey(key), marker + Encipher(text));
}

} // namespace

KORVATH_DESCRIBE(EncryptedPreferencesSettings) {
    type.Field("key", &Self::key).Validate([](Self& self) {
        if (self.key.size() != cipher::AesKeyLength) {
            throw std::invalid_argument("the key must have 32 characters");
        }
    });
}

bool PlainPreferences::GetBool(std::string_view key, bool fallback) {
    return Preferences::Current().GetInt(key, fallback ? 1 : 0) != 0;
}

void PlainPreferences::SetBool(std::string_view key, bool value) {
    Preferences::Current().SetInt(key, value ? 1 : 0);
}

DateTime PlainPreferences::GetDateTime(std::string_view key, DateTime fallback) {
    const std::string text = Preferences::Current().GetString(key);
    if (text.empty()) {
        return fallback;
    }
    const std::optional<DateTime> value = DateTime::Parse(text);
    if (!value) {
        Log::Error("The preference '{}' is not a date", key);
        return fallback;
    }
    // Searching from the 'T' skips the hyphens within the date: "T10:00:00+02:00" counts as local,
    // "T10:00:00Z" does not. The offset added is the one in force now, not the one written in the
    // text.
    const bool isLocal = text.find_first_of("+-", text.find('T')) != text.npos;
    return isLocal ? *value + LocalOffset() : *value;
}

void PlainPreferences::SetDateTime(std::string_view key, DateTime value, DateTimeKind kind) {
    const TimeSpan fraction{value.ticks % TimeSpan::TicksPerSecond};
    // The padding to seven digits keeps the fraction's size: 5 ticks must print as ".0000005", not
    // ".5".
    Preferences::Current().SetString(key, fmt::format("{}.{:07}{}", (value - fraction).ToString(),
                                                      fraction.ticks, ZoneDesignator(kind)));
}

int EncryptedPreferences::GetInt(std::string_view key, int fallback) {
    // The type of the fallback selects how Read decodes the bytes.
    return Read(key, fallback);
}

float EncryptedPreferences::GetFloat(std::string_view key, float fallback) {
    return Read(key, fallback);
}

std::string EncryptedPreferences::GetString(std::string_view key, std::string fallback) {
    return Read(key, std::move(fallback));
}

void EncryptedPreferences::SetInt(std::string_view key, int value) {
    Write(key, IntMarker, TextOf(value));
}

void EncryptedPreferences::SetFloat(std::string_view key, float value) {
    Write(key, FloatMarker, TextOf(value));
}

void EncryptedPreferences::SetString(std::string_view key, std::string_view value) {
    Write(key, StringMarker, value);
}

bool EncryptedPreferences::HasKey(std::string_view key) {
    return Preferences::Current().HasKey(StoredKey(key));
}

void EncryptedPreferences::DeleteKey(std::string_view key) {
    Preferences::Current().DeleteKey(StoredKey(key));
}

std::string EncryptedPreferences::StoredKey(std::string_view key) {
    // Entries are found again only if enciphering a name gives the same text each time. A changed
    // cipher key changes these names too, so older entries then read as absent.
    return "ENC-" + Encipher(key);
}

} // namespace korvath
