#pragma once

#include "engine/scene/component.h"
#include "utility/localization/localized_frases_database.h"

namespace korvath {

/// Shows a phrase, and shows it anew when it is enabled and when the language changes. A key that
/// no phrase has leaves the text as it is.
class AbstractLocalizedTextController : public Component {
public:
    void SetKey(std::string newKey);
    /// Shows the phrase in the player's language, with `parameter` for its "{0}".
    virtual void SetLanguage();
    const LocalizedFrase* Frase() const { return database ? database->GetFrase(key) : nullptr; }

    std::string key;
    std::string parameter;
    AssetRef<LocalizedFrasesDatabase> database = LocalizedFrasesDatabase::Main();

protected:
    virtual void SetText(std::string newText) = 0;
    virtual void SetFont() = 0;

private:
    void OnCreate() override;
    void OnEnable() override { SetLanguage(); }
};

/// Drives the TextLabel on its object.
class LocalizedTextMeshController : public AbstractLocalizedTextController {
public:
    /// Without a controller the label keeps its font.
    void Construct(LanguageController* languageController);
    Handle<TextLabel> Label() const;

    void SetText(std::string newText) override;
    void SetFont() override;

private:
    Handle<LanguageController> _languageController;
};

/// For a sign in the scene, which is a TextLabel on a canvas that stands in the world.
class LocalizedMeshController final : public LocalizedTextMeshController {
public:
    /// Does nothing while it has no phrase.
    void SetText(std::string newText) override;
};

/// Keeps the language's font on a label whose text is set by code.
class AutoFontUpdater final : public Component {
public:
    void Construct(LanguageController* languageController);
    void SetFont();

    Handle<TextLabel> text; ///< By default, the label on its object.

private:
    void OnEnable() override;

    Handle<LanguageController> _languageController;
    Subscription _languageChanges;
};

} // namespace korvath
