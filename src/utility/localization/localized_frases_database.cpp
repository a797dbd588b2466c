/*
 * Builds the phrase table from books and answers lookups by key. Validation of a database loads
 * the books of its folder, and Add turns each row into a phrase, refusing keys that are already
 * there. The character lists serve text in UTF-8, where one character may take several bytes.
 */
#include "utility/localization/localized_frases_database.h"

#include "engine/canvas/text/font.h"
#include "engine/content/content_library.h"
#include "engine/reflection/describe.h"

#include <set>

#include <fmt/format.h>

namespace korvath {
namespace {

// The raw string lets quotes and backslashes stand unescaped, but a closing parenthesis right
// before a double quote would end it.
const std::string NumberSymbolsCharacters = R"(0123456789!"#$%&'()*+,-./:;<=>?@[\]^_`{|}~)";

bool ContinuesCharacter(char byte) {
    // UTF-8 bytes after the first have the form 10xxxxxx: in D0 90, D0 starts a character and 90
    // continues it.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void AddBooksOfFolder(LocalizedFrasesDatabase& database) {
    ContentLibrary& content = ContentLibrary::Current();
    // An empty folder name means that only the phrases written in the database itself are used.
    if (!database.folder.empty()) {
        for (const std::string& id : content.IdsOf<FraseBook>(database.folder)) {
            database.Add(content.Load<FraseBook>(id));
        }
    }
}

} // namespace

KORVATH_DESCRIBE(FraseBook) {
    type.Field("languages", &Self::languages).Field("frases", &Self::frases);
}

KORVATH_DESCRIBE(LocalizedFrasesDatabase) {
    type.Field("frases", &Self::frases).Field("folder", &Self::folder).Validate([](Self& self) {
        AddBooksOfFolder(self);
    });
}

const LocalizedFrase* LocalizedFrasesDatabase::GetFrase(std::string_view key) const {
    const auto frase = std::ranges::find(frases, key, &LocalizedFrase::fraseKey);
    return frase == frases.end() ? nullptr : &*frase;
}

void LocalizedFrasesDatabase::Add(const FraseBook& book) {
    for (const auto& [key, texts] : book.frases) {
        // The check covers phrases from earlier books too. Both checks come before the phrase is
        // added, so a bad row leaves no half-filled entry, though the rows before it stay.
        if (GetFrase(key) != nullptr) {
            throw std::invalid_argument(fmt::format("the phrase '{}' is written twice", key));
        }
        if (texts.size() != book.languages.size()) {
            throw std::invalid_argument(
                fmt::format("the phrase '{}' needs one text for each of {} languages", key,
                            book.languages.size()));
        }
        LocalizedFrase& frase = frases.emplace_back(LocalizedFrase{.fraseKey = key});
        for (std::size_t column = 0; column < texts.size(); ++column) {
            // Texts match languages by position. The English column goes to `defaultStr` and the
            // others become lines.
            frase.SetLangValue(book.languages[column], texts[column]);
        }
    }
}

std::string LocalizedFrasesDatabase::Latin() {
    return NumberSymbolsCharacters + "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

std::string LocalizedFrasesDatabase::Cyrillic() {
    return NumberSymbolsCharacters +
           "АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя";
}

std::string LocalizedFrasesDatabase::GetUniqueCharactersList(std::string innerLine,
                                                             SystemLanguage language) const {
    for (const LocalizedFrase& frase : frases) {
        // A phrase without this language contributes its English text, so those characters are
        // counted as well.
        innerLine += frase.GetValueByLang(language);
    }
    std::string unique;
    std::set<std::string> seen;
    for (auto start = innerLine.begin(); start != innerLine.end();) {
        // Takes the first byte and all that continue it, so a character is never split.
        const auto end = std::find_if_not(start + 1, innerLine.end(), ContinuesCharacter);
        // Only a first sighting is appended, which keeps the order of appearance: "abca" gives
        // "abc".
        if (seen.emplace(start, end).second) {
            unique.append(start, end);
        }
        start = end;
    }
    return unique;
}

} // namespace korvath
