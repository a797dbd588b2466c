#pragma once

#include <string_view>

namespace korvath {

// clang-format off
/// The numbers are stored in the preferences: add only at the end.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};
// clang-format on

/// The language of a locale's two-letter language and country codes ("zh" and "TW"); Unknown for a
/// language not in the list.
SystemLanguage LanguageOfLocale(std::string_view language, std::string_view country);

/// The language of the user's locale, as the device figures hold it.
SystemLanguage DeviceLanguage();

} // namespace korvath
