#pragma once

#include "engine/content/asset_ref.h"
#include "utility/localization/composite_format.h"
#include "utility/localization/system_language.h"

#include <string>
#include <vector>

namespace korvath {

class LanguageController;
class TextLabel;
struct Font;

/// A phrase in one language.
struct StringValue {
    std::string val;
    SystemLanguage language = SystemLanguage::English;
    AssetRef<Font> font;
};

/// One piece of text in every language. English is the default, and fills in for any that is
/// missing.
struct LocalizedFrase {
    std::string fraseKey = "empty";
    std::string defaultStr;
    AssetRef<Font> defaultFont;
    std::vector<StringValue> lines; ///< The other languages.

    /// In the player's language.
    const std::string& Value() const;
    const std::string& GetValueByLang(SystemLanguage language) const;
    /// The value with its "{0}" and so on filled in.
    std::string GetValue(const FormatArguments& arguments) const;

    /// The language's font; the phrase's own fonts do not count here.
    AssetRef<Font> GetFont(const LanguageController& controller) const;
    /// The phrase's own font for the language, or else the language's.
    AssetRef<Font> GetFontByLang(SystemLanguage language,
                                 const LanguageController& controller) const;

    bool HasLanguage(SystemLanguage language) const;
    /// The index of its line, or -1.
    int GetLanguageId(SystemLanguage language) const;
    /// Does nothing if the phrase has that language.
    void AddLanguage(SystemLanguage language, std::string value);
    void SetLangValue(SystemLanguage language, std::string value);

    /// Puts the text and the language's font on the label, and returns the text.
    std::string InitFrase(const LanguageController& controller, TextLabel* label,
                          const FormatArguments& arguments = {}) const;
};

/// A phrase of the game's database, as a field of other content. It is written as the phrase's key.
struct FraseRef {
    std::string key;

    static FraseRef FromJson(const Json& json);
    Json ToJson() const { return key; }

    /// Null when no phrase has the key.
    const LocalizedFrase* Get() const;
    /// Throws DataError when no phrase has the key.
    const LocalizedFrase* operator->() const;
    explicit operator bool() const { return !key.empty(); }
};

/// The phrase of the game's database in the player's language, filled in; the key itself when there
/// is no such phrase.
std::string Localize(std::string_view key, const FormatArguments& arguments = {});

} // namespace korvath
