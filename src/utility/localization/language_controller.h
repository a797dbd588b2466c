#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "utility/localization/localized_frase.h"

namespace korvath {

class LocalizedFrasesDatabase;

/// Owns the player's choice of language and tells labels when it changes. The game has one, made
/// from the template "localization" and bound for injection.
class LanguageController final : public Component {
public:
    static constexpr SystemLanguage DefaultLanguage = SystemLanguage::English;

    /// The saved choice, English until there is one. A negative saved number stands for the
    /// device's language; the game saves only the languages that the player picks.
    static SystemLanguage Language();
    /// A SystemLanguage as a number; a negative one stands for the device's language.
    static int SavedLanguage();
    static void SetSavedLanguage(int language);

    /// Stores the choice, then tells the databases' labels, then the listeners of SetLanguageEvent.
    void SetLanguage(SystemLanguage language);
    const Event<>& SetLanguageEvent() const { return _setLanguageEvent; }

    /// Empty when the language has none.
    AssetRef<Font> CurrentFont() const { return GetFontByLang(Language()); }
    AssetRef<Font> GetFontByLang(SystemLanguage language) const;

    std::vector<AssetRef<LocalizedFrasesDatabase>> databases;
    /// The table of fonts: a phrase of which only the fonts count.
    LocalizedFrase langFonts;

private:
    void OnCreate() override { Object().SetSurvivesSceneLoad(true); }

    Event<> _setLanguageEvent;
};

} // namespace korvath
