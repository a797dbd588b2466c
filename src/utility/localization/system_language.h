#pragma once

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

/// The language of the desktop's locale, if it is English or Chinese; otherwise Unknown.
SystemLanguage DeviceLanguage();

} // namespace korvath
