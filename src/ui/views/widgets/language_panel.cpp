/*
 * Builds a list of language buttons and reports which language was pressed. The panel adds an
 * entry for each button view model it finds when bound, and each entry view takes its text, font,
 * language and selection through its setters. A press executes Select with the language that the
 * entry holds.
 */
#include "ui/views/widgets/language_panel.h"

#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/style/style_templates.h"

namespace korvath {

void SetLanguageButtonView::OnBind() {
    // Reads _language at the time of the press, so the wiring stays right whether SetLanguage runs
    // before or after it, or more than once.
    Wire(_selectBtn, [this] { ViewModel().Select.Execute(_language); });
}

void SetLanguageButtonView::SetLanguage(SystemLanguage language) {
    _language = language;
    // Names the scene object after the language, so that entries can be told apart in the scene.
    Object().SetName(EnumName(language));
}

void SetLanguageButtonView::SetSelected(bool selected) const {
    // Only a style is applied here. Unlike the quality buttons in the settings popup, the selected
    // entry does not have its interactable flag cleared.
    _buttonTemplate->ApplyStyle(selected ? ButtonStyleType::Neutral : ButtonStyleType::Disable);
}

void SelectLanguagePanelView::OnBind() {
    // Entries already present at binding go through the same AddLanguage that is described as a
    // method below, so both routes build them alike.
    for (const auto& button : ViewModel().LanguageButtons) {
        AddLanguage(button);
    }
}

void SelectLanguagePanelView::AddLanguage(
    const std::shared_ptr<SetLanguageButtonViewModel>& button) {
    _buttonViews.Add(ComponentFactory(), *button, _listParent);
}

KORVATH_DESCRIBE(SetLanguageButtonViewModel) {
    Bindings(type)
        .Data("LanguageLabel", &Self::LanguageLabel)
        .Data("LabelFont", &Self::LabelFont)
        .Data("Language", &Self::Language)
        .Data("IsSelected", &Self::IsSelected);
}

KORVATH_DESCRIBE(SelectLanguagePanelViewModel) {
    Bindings(type).Data("Language", &Self::LanguageButtons);
}

KORVATH_DESCRIBE(SetLanguageButtonView) {
    type.Field("languageNameLabel", &Self::_languageNameLabel)
        .Field("selectBtn", &Self::_selectBtn)
        .Field("buttonTemplate", &Self::_buttonTemplate)
        .Setter("LanguageLabel",
                [](Self& self, const std::string& text) { self._languageNameLabel->SetText(text); })
        .Setter(
            "LabelFont",
            [](Self& self, const AssetRef<Font>& font) { self._languageNameLabel->SetFont(font); })
        .Setter("Language", &Self::SetLanguage)
        .Setter("IsSelected", &Self::SetSelected);
}

// The view has no setter for the list as a whole; it describes one method to add an entry and one
// to remove it.
KORVATH_DESCRIBE(SelectLanguagePanelView) {
    type.Field("listParent", &Self::_listParent)
        .Method("AddLanguage", &Self::AddLanguage)
        .Method("RemoveLanguage", &Self::RemoveLanguage);
}

} // namespace korvath
