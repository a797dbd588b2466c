#pragma once

#include "utility/database/database.h"
#include "utility/localization/localized_frase.h"

namespace korvath {

/// A language that the player can choose.
class LanguagePreset final : public DBObject {
public:
    SystemLanguage lang = SystemLanguage::English;
    FraseRef viewName;
};

class LanguagePresetDatabase final : public Database<LanguagePreset> {
public:
    FraseRef languages; ///< The heading of the list.

private:
    std::string GetCurrentObjectTag() const override { return "langPreset"; }
};

} // namespace korvath
