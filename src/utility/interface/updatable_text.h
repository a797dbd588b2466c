#pragma once

#include <string>

#include "engine/core/handle.h"
#include "utility/localization/localized_frase.h"

namespace korvath {

/// A label that is refilled from arguments: through a phrase, or else a pattern, or else as the
/// first argument stands.
class UpdatableText {
public:
    Handle<TextLabel> text;
    std::string pattern;
    FraseRef frase;

    /// Without a controller, the label keeps its font.
    void Construct(LanguageController* languageController);
    /// Does nothing without a label.
    void Update(const FormatArguments& args) const;

private:
    Handle<LanguageController> _languageController;
};

} // namespace korvath
