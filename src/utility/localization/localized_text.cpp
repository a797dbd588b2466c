/*
 * Puts a phrase from the database, and the font that phrase gives, on a TextLabel. SetLanguage is
 * the common path: OnCreate subscribes it to the database's event, while enabling or a new key
 * runs it directly. It looks the phrase up and hands the finished text to SetText, which in turn
 * calls SetFont. AutoFontUpdater stands apart: it follows the LanguageController's event and
 * touches the font alone.
 */
#include "utility/localization/localized_text.h"

#include "engine/canvas/text/text_label.h"
#include "engine/reflection/describe.h"
#include "utility/localization/language_controller.h"

namespace korvath {

KORVATH_DESCRIBE(AbstractLocalizedTextController) {
    type.Field("key", &Self::key)
        .Field("parameter", &Self::parameter)
        .Field("database", &Self::database)
        .Method("SetKey", &Self::SetKey);
}

KORVATH_DESCRIBE(LocalizedTextMeshController) {
    type.Inject(&Self::Construct);
}

KORVATH_DESCRIBE(LocalizedMeshController) {}

KORVATH_DESCRIBE(AutoFontUpdater) {
    type.Field("text", &Self::text).Inject(&Self::Construct);
}

void AbstractLocalizedTextController::OnCreate() {
    if (database) {
        database->OnSetLanguage().Add(this, &AbstractLocalizedTextController::SetLanguage);
    }
}

// Assigning `key` directly shows nothing until SetLanguage next runs; this does both.
void AbstractLocalizedTextController::SetKey(std::string newKey) {
    key = std::move(newKey);
    SetLanguage();
}

void AbstractLocalizedTextController::SetLanguage() {
    if (const LocalizedFrase* frase = Frase()) {
        SetText(frase->GetValue({parameter}));
    }
}

void LocalizedTextMeshController::Construct(LanguageController* languageController) {
    _languageController = languageController;
}

Handle<TextLabel> LocalizedTextMeshController::Label() const {
    return Object().Get<TextLabel>();
}

void LocalizedTextMeshController::SetText(std::string newText) {
    if (const Handle<TextLabel> label = Label()) {
        label->SetText(std::move(newText));
        SetFont();
    }
}

void LocalizedTextMeshController::SetFont() {
    const Handle<TextLabel> label = Label();
    const LocalizedFrase* frase = Frase();
    if (!label || !frase || !_languageController) {
        return;
    }
    // A phrase that gives no font leaves the label with the one it has.
    if (const AssetRef<Font> font = frase->GetFont(*_languageController)) {
        label->SetFont(font);
    }
}

void LocalizedMeshController::SetText(std::string newText) {
    // SetLanguage has already found the phrase when it calls this, so the check matters for direct
    // calls.
    if (Frase()) {
        LocalizedTextMeshController::SetText(std::move(newText));
    }
}

void AutoFontUpdater::Construct(LanguageController* languageController) {
    _languageController = languageController;
}

void AutoFontUpdater::OnEnable() {
    if (!text) {
        text = Object().Get<TextLabel>();
    }
    // Set at once and not left to the event, since the language may have changed while this was
    // disabled.
    SetFont();
    if (_languageController) {
        _languageChanges = _languageController->SetLanguageEvent().Subscribe([this] { SetFont(); });
    }
}

void AutoFontUpdater::SetFont() {
    if (text && _languageController) {
        text->SetFont(_languageController->CurrentFont());
    }
}

} // namespace korvath
