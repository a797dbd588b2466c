/*
 * Models and views for a list of languages to choose from. The panel's model is a reactive
 * collection of shared button models, and the panel view keeps the matching child views in a
 * registry of its own, from which a button is taken out by its model.
 */
#pragma once

#include <string>

#include "engine/canvas/text/font.h"
#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/child_views.h"
#include "utility/localization/system_language.h"

namespace korvath {

class ButtonTemplate;
class TextLabel;

struct SetLanguageButtonViewModel final : ComponentViewModelBase {
    ReactiveProperty<std::string> LanguageLabel;
    ReactiveProperty<AssetRef<Font>> LabelFont;
    ReactiveProperty<SystemLanguage> Language;
    ReactiveProperty<bool> IsSelected;
    NotifyCommand<SystemLanguage> Select;
};

struct SelectLanguagePanelViewModel final : ComponentViewModelBase {
    ReactiveCollection<std::shared_ptr<SetLanguageButtonViewModel>> LanguageButtons;
};

class SetLanguageButtonView final : public ComponentViewBase<SetLanguageButtonViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void SetLanguage(SystemLanguage language);
    void SetSelected(bool selected) const;

    Handle<TextLabel> _languageNameLabel;
    Handle<Button> _selectBtn;
    Handle<ButtonTemplate> _buttonTemplate;
    // Starts as English, so the field has a defined value before any language is set.
    SystemLanguage _language = SystemLanguage::English;
};

class SelectLanguagePanelView final : public ComponentViewBase<SelectLanguagePanelViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void AddLanguage(const std::shared_ptr<SetLanguageButtonViewModel>& button);
    // The model object itself is the key for finding the child view. The pointer is dereferenced
    // at once, so it must not be null.
    void RemoveLanguage(const std::shared_ptr<SetLanguageButtonViewModel>& button) {
        _buttonViews.Remove(*button);
    }

    Handle<SceneObject> _listParent;
    ChildViews _buttonViews;
};

} // namespace korvath
