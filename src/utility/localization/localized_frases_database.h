#pragma once

#include "engine/core/event.h"
#include "utility/localization/localized_frase.h"

#include <map>

namespace korvath {

/// The phrases of one topic, as content: each key with its text in every language, side by side.
struct FraseBook {
    /// What the columns are.
    std::vector<SystemLanguage> languages{SystemLanguage::English,
                                          SystemLanguage::ChineseSimplified};
    std::map<std::string, std::vector<std::string>> frases;
};

/// Phrases by key. See docs/formats/phrases.md.
class LocalizedFrasesDatabase {
public:
    /// The game's own: the asset "phrases".
    static AssetRef<LocalizedFrasesDatabase> Main() {
        return AssetRef<LocalizedFrasesDatabase>("phrases");
    }

    /// Null when there is none. The pointer is good until `frases` changes.
    const LocalizedFrase* GetFrase(std::string_view key) const;
    /// Throws std::invalid_argument for a key that is taken, or a row of the wrong length.
    void Add(const FraseBook& book);

    const Event<>& OnSetLanguage() const { return _setLanguage; }
    void Setlanguage() { _setLanguage.Invoke(); }

    /// Digits and punctuation, followed by the alphabet.
    static std::string Latin();
    static std::string Cyrillic();
    /// Each character of `innerLine` and of the phrases once, in order of first use: what a font
    /// for the language must have.
    std::string GetUniqueCharactersList(std::string innerLine, SystemLanguage language) const;

    std::vector<LocalizedFrase> frases;
    /// Every FraseBook in this folder of content/ is added on loading.
    std::string folder;

private:
    Event<> _setLanguage;
};

} // namespace korvath
