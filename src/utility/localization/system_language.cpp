/*
 * Turns a locale's language and country codes into a SystemLanguage, and does so for the device's
 * own locale. Chinese is settled first because it alone needs the country; other codes are looked
 * up in a fixed table.
 */
#include "utility/localization/system_language.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/reflection/enums.h"

#include <array>
#include <string_view>
#include <utility>

namespace korvath {

// Lists the names in the order of the enum in the header, so a name added there is added here as
// well.
KORVATH_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese,
             Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek,
             Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian,
             Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
             Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
             ChineseTraditional, Unknown);

// Codes must match exactly, in lower case and without a region: "pt" gives Portuguese, but "PT"
// and "pt-BR" give Unknown. For "zh", the countries TW, HK and MO give ChineseTraditional, and any
// other, even an empty one, gives ChineseSimplified. The plain Chinese value is never returned.
SystemLanguage LanguageOfLocale(std::string_view language, std::string_view country) {
    if (language == "zh") {
        const bool traditional = country == "TW" || country == "HK" || country == "MO";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    using enum SystemLanguage;
    // Two-letter codes, with the older ones that some systems still report.
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 46> codes{{
        {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
        {"bg", Bulgarian},     {"ca", Catalan},       {"cs", Czech},         {"da", Danish},
        {"nl", Dutch},         {"en", English},       {"et", Estonian},      {"fo", Faroese},
        {"fi", Finnish},       {"fr", French},        {"de", German},        {"el", Greek},
        {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},     {"is", Icelandic},
        {"id", Indonesian},    {"in", Indonesian},    {"it", Italian},       {"ja", Japanese},
        {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},    {"no", Norwegian},
        {"nb", Norwegian},     {"nn", Norwegian},     {"pl", Polish},        {"pt", Portuguese},
        {"ro", Romanian},      {"ru", Russian},       {"sh", SerboCroatian}, {"sr", SerboCroatian},
        {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sk", Slovak},        {"sl", Slovenian},
        {"es", Spanish},       {"sv", Swedish},       {"th", Thai},          {"tr", Turkish},
        {"uk", Ukrainian},     {"vi", Vietnamese},
    }};
    // The array's size must equal its number of rows. A spare slot would pair an empty code with
    // Afrikaans, the enum's zero value, and an empty language would then match it.
    for (const auto& [code, named] : codes) {
        if (code == language) {
            return named;
        }
    }
    return Unknown;
}

SystemLanguage DeviceLanguage() {
    const Device& device = Engine::Get<Device>();
    return LanguageOfLocale(device.languageCode, device.countryCode);
}

} // namespace korvath
