/*
 * Picks a phrase's text and font for a language and puts them on labels. English lives in
 * `defaultStr` and `defaultFont`, the other languages in `lines`, and the lookups treat English
 * apart for that reason. A FraseRef holds just a key and searches the main database at each use,
 * so its phrase is found afresh each time.
 */
#include "utility/localization/localized_frase.h"

#include "engine/canvas/text/text_label.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "utility/localization/language_controller.h"
#include "utility/localization/localized_frases_database.h"

namespace korvath {

KORVATH_DESCRIBE(StringValue) {
    type.Field("val", &Self::val).Field("language", &Self::language).Field("font", &Self::font);
}

KORVATH_DESCRIBE(LocalizedFrase) {
    type.Field("fraseKey", &Self::fraseKey)
        .Field("defaultStr", &Self::defaultStr)
        .Field("defaultFont", &Self::defaultFont)
        .Field("lines", &Self::lines);
}

const std::string& LocalizedFrase::Value() const {
    return GetValueByLang(LanguageController::Language());
}

const std::string& LocalizedFrase::GetValueByLang(SystemLanguage language) const {
    const int line = language == SystemLanguage::English ? -1 : GetLanguageId(language);
    // An English entry in `lines` is passed over here. A line with empty text counts as missing
    // and also gives `defaultStr`.
    return line < 0 || lines[line].val.empty() ? defaultStr : lines[line].val;
}

std::string LocalizedFrase::GetValue(const FormatArguments& arguments) const {
    // Without arguments the text is returned untouched, so "{{" stays doubled; with arguments it
    // becomes "{".
    return arguments.empty() ? Value() : CompositeFormat(Value(), arguments);
}

AssetRef<Font> LocalizedFrase::GetFont(const LanguageController& controller) const {
    return controller.CurrentFont();
}

AssetRef<Font> LocalizedFrase::GetFontByLang(SystemLanguage language,
                                             const LanguageController& controller) const {
    if (language == SystemLanguage::English && defaultFont) {
        return defaultFont;
    }
    for (const StringValue& line : lines) {
        // A line without a font does not end the search, so the controller is asked only when no
        // line for the language has one.
        if (line.language == language && line.font) {
            return line.font;
        }
    }
    return controller.GetFontByLang(language);
}

bool LocalizedFrase::HasLanguage(SystemLanguage language) const {
    return language == SystemLanguage::English || GetLanguageId(language) >= 0;
}

int LocalizedFrase::GetLanguageId(SystemLanguage language) const {
    const auto line = std::ranges::find(lines, language, &StringValue::language);
    return line == lines.end() ? -1 : static_cast<int>(line - lines.begin());
}

void LocalizedFrase::AddLanguage(SystemLanguage language, std::string value) {
    if (!HasLanguage(language)) {
        lines.push_back({std::move(value), language});
    }
}

void LocalizedFrase::SetLangValue(SystemLanguage language, std::string value) {
    // Ensures that a language other than English has a line, so the index below cannot be -1. It
    // has to run before the reference is taken, since adding to `lines` can move its elements.
    AddLanguage(language, {});
    std::string& text =
        language == SystemLanguage::English ? defaultStr : lines[GetLanguageId(language)].val;
    text = std::move(value);
}

std::string LocalizedFrase::InitFrase(const LanguageController& controller, TextLabel* label,
                                      const FormatArguments& arguments) const {
    if (label == nullptr) {
        return {};
    }
    label->SetText(GetValue(arguments));
    // An empty font leaves the label with the one it has.
    if (const AssetRef<Font> font = GetFont(controller)) {
        label->SetFont(font);
    }
    return label->Text();
}

FraseRef FraseRef::FromJson(const Json& json) {
    // Null becomes the empty key, which makes the reference test false.
    return {json.IsNull() ? "" : json.AsString()};
}

const LocalizedFrase* FraseRef::Get() const {
    return LocalizedFrasesDatabase::Main()->GetFrase(key);
}

const LocalizedFrase* FraseRef::operator->() const {
    // The bool test only sees whether a key is written, so a misspelt key passes it and is caught
    // here.
    if (const LocalizedFrase* frase = Get()) {
        return frase;
    }
    throw DataError("There is no phrase '" + key + "'");
}

std::string Localize(std::string_view key, const FormatArguments& arguments) {
    const LocalizedFrase* frase = LocalizedFrasesDatabase::Main()->GetFrase(key);
    // An unknown key comes back as text instead of throwing, unlike access through a FraseRef.
    return frase ? frase->GetValue(arguments) : std::string(key);
}

} // namespace korvath
