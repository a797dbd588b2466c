/*
 * Refills a label in one of three ways, depending on whether a phrase is named and whether a
 * language controller was injected.
 */
#include "utility/interface/updatable_text.h"

#include "engine/canvas/text/text_label.h"
#include "engine/reflection/describe.h"
#include "utility/localization/language_controller.h"

namespace korvath {

void UpdatableText::Construct(LanguageController* languageController) {
    _languageController = languageController;
}

void UpdatableText::Update(const FormatArguments& args) const {
    if (!text) {
        return;
    }
    if (!frase) {
        // An empty pattern acts as "{0}", so arguments of 5 and 7 show "5".
        text->SetText(CompositeFormat(pattern.empty() ? "{0}" : pattern, args));
    } else if (_languageController) {
        // This way also sets the language's font. A key that no phrase has throws DataError here
        // and in the branch below.
        frase->InitFrase(*_languageController, text.Get(), args);
    } else {
        text->SetText(frase->GetValue(args));
    }
}

KORVATH_DESCRIBE(UpdatableText) {
    type.Field("text", &Self::text)
        .Field("pattern", &Self::pattern)
        .Field("frase", &Self::frase)
        .Inject(&Self::Construct);
}

} // namespace korvath
