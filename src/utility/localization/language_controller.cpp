/*
 * Keeps the chosen language as a number in the preferences and reads it back on each request, with
 * no copy held in memory. The static methods therefore need no instance. SetLanguage is the way to
 * change it with notice; SetSavedLanguage only writes the number.
 */
#include "utility/localization/language_controller.h"

#include "engine/canvas/text/font.h"
#include "engine/preferences/preferences.h"
#include "engine/reflection/describe.h"
#include "utility/localization/language_preset.h"
#include "utility/localization/localized_frases_database.h"

namespace korvath {
namespace {

constexpr std::string_view SavedLanguageKey = "SavedLanguage";

} // namespace

KORVATH_DESCRIBE(LanguageController) {
    type.Field("databases", &Self::databases).Field("langFonts", &Self::langFonts);
}

KORVATH_DESCRIBE(LanguagePreset) {
    type.Field("lang", &Self::lang).Field("viewName", &Self::viewName);
}

KORVATH_DESCRIBE(LanguagePresetDatabase) {
    // The list heading is described as "Languages", with a capital, unlike the field itself.
    type.Field("objectsList", &Self::objectsList).Field("Languages", &Self::languages);
}

SystemLanguage LanguageController::Language() {
    const int saved = SavedLanguage();
    return saved >= 0 ? static_cast<SystemLanguage>(saved) : DeviceLanguage();
}

int LanguageController::SavedLanguage() {
    return Preferences::Current().GetInt(SavedLanguageKey, static_cast<int>(DefaultLanguage));
}

void LanguageController::SetSavedLanguage(int language) {
    Preferences::Current().SetInt(SavedLanguageKey, language);
}

void LanguageController::SetLanguage(SystemLanguage language) {
    // The choice is saved before anyone is told, so a listener that asks for Language() already
    // gets the new one.
    SetSavedLanguage(static_cast<int>(language));
    for (const AssetRef<LocalizedFrasesDatabase>& database : databases) {
        database->Setlanguage();
    }
    _setLanguageEvent.Invoke();
}

AssetRef<Font> LanguageController::GetFontByLang(SystemLanguage language) const {
    // English looks at `defaultFont` first and can still fall back on a line of its own below.
    if (language == SystemLanguage::English && langFonts.defaultFont) {
        return langFonts.defaultFont;
    }
    const int line = langFonts.GetLanguageId(language);
    // The result is empty both when the language has no line and when its line names no font.
    return line < 0 ? nullptr : langFonts.lines[line].font;
}

} // namespace korvath
