#include "utility/localization/system_language.h"

#include "engine/reflection/enums.h"

#include <cstdlib>

namespace korvath {

KORVATH_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese,
             Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek,
             Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian,
             Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
             Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
             ChineseTraditional, Unknown);

SystemLanguage DeviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        const std::string_view locale = value ? value : "";
        if (locale.starts_with("zh_TW") || locale.starts_with("zh_HK")) {
            return SystemLanguage::ChineseTraditional;
        }
        if (locale.starts_with("zh")) {
            return SystemLanguage::ChineseSimplified;
        }
        if (!locale.empty()) {
            return locale.starts_with("en") ? SystemLanguage::English : SystemLanguage::Unknown;
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace korvath
