/*
 * Joins the parts of the skills screen: the hero preview, the hero list and the skill tree. The
 * screen gives each child view its own part of one view model and handles only showing, hiding and
 * the back button itself. The preview gets its texture, names and availability through setters
 * matched by name.
 */
#include "ui/views/skills/skills_screen.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/render/texture.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/localization/localized_text.h"

namespace korvath {

// Puts the preview back at its configured position whenever it is enabled, overriding any position
// it had before.
void PreviewCharacterView::OnEnable() {
    _characterPreviewRect->SetAnchoredPosition(_hyperCasualCharacterPreviewRectPosition);
}

// One of the two scene events fires per change, so what availability looks like is set up in the
// scene, not here.
void PreviewCharacterView::SetAvailable(bool isAvailable) const {
    (isAvailable ? _makeAvailableEvent : _makeDisabledEvent).Invoke();
}

void SkillsScreenView::OnBind() {
    _characterView->Bind(ViewModel().PreviewCharacterViewModel);
    _characterSetView->Bind(ViewModel().CharacterSelectViewModel);
    _skillTreeView->Bind(ViewModel().SkillTreeViewModel);
    Wire(_backButton, ViewModel().Back);
}

// The callback runs before this returns, after the active state has been set. An empty one is
// allowed.
void SkillsScreenView::SetShown(bool isShown, const CompleteAction& completeAction) const {
    Object().SetActive(isShown);
    if (completeAction) {
        completeAction();
    }
}

KORVATH_DESCRIBE(PreviewCharacterViewModel) {
    // The texture is published as "SkinTexture", though the member is SkinRender; the setter below
    // relies on that name.
    Bindings(type)
        .Data("IsAvailable", &Self::IsAvailable)
        .Data("SkinTexture", &Self::SkinRender)
        .Data("Name", &Self::Name)
        .Data("PlaysFromNextFight", &Self::PlaysFromNextFight);
}

KORVATH_DESCRIBE(PreviewCharacterView) {
    type.Field("makeAvailableEvent", &Self::_makeAvailableEvent)
        .Field("makeDisabledEvent", &Self::_makeDisabledEvent)
        .Field("skinImage", &Self::_skinImage)
        .Field("nameLabel", &Self::_nameLabel)
        .Field("playsFromLabel", &Self::_playsFromLabel)
        .Field("characterPreviewRect", &Self::_characterPreviewRect)
        .Field("hyperCasualCharacterPreviewRectPosition",
               &Self::_hyperCasualCharacterPreviewRectPosition)
        .Setter("IsAvailable", &Self::SetAvailable)
        .Setter("SkinTexture",
                [](Self& self, const std::shared_ptr<Texture>& texture) {
                    self._skinImage->texture = texture;
                })
        .Setter("Name", [](Self& self, const std::string& name) { self._nameLabel->SetText(name); })
        .Setter("PlaysFromNextFight", [](Self& self, const std::string& name) {
            // The label is optional. An empty name switches it off, and the parameter is set
            // before SetLanguage() so that the call finds the new name.
            if (self._playsFromLabel) {
                self._playsFromLabel->parameter = name;
                self._playsFromLabel->Object().SetActive(!name.empty());
                self._playsFromLabel->SetLanguage();
            }
        });
}

// Empty because the model holds just a command and child models, which OnBind connects directly.
KORVATH_DESCRIBE(SkillsScreenViewModel) {}

KORVATH_DESCRIBE(SkillsScreenView) {
    type.Field("backButton", &Self::_backButton)
        .Field("characterView", &Self::_characterView)
        .Field("characterSetView", &Self::_characterSetView)
        .Field("skillTreeView", &Self::_skillTreeView);
}

} // namespace korvath
