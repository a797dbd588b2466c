/*
 * Looks up colours, sizes and backdrops by type in a shared style asset and writes them into the
 * widgets of buttons and windows. Both templates do so on creation, and a button can be restyled
 * later through ApplyStyle. Where the asset or a matching entry is missing, the values it would
 * have given are skipped and the widgets keep what they had.
 */
#include "ui/views/style/style_templates.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

// Searches in list order by comparing the given member of each entry, so of two entries with the
// same type the earlier one wins. The result points into the vector and is valid only while that
// vector is left unchanged.
template <class Entry, class Type>
const Entry* FirstOfType(const std::vector<Entry>& entries, Type Entry::* field, Type type) {
    const auto found = std::ranges::find(entries, type, field);
    return found == entries.end() ? nullptr : &*found;
}

// Used by the button code, which reports a missing asset; ViewTemplate calls Load directly and
// stays silent. Callers still have to check for null.
const UserInterfaceStyleConfig* LoadOrComplain() {
    const UserInterfaceStyleConfig* config = UserInterfaceStyleConfig::Load();
    if (!config) {
        Log::Error("Can't find UserInterfaceStyleConfig");
    }
    return config;
}

} // namespace

const UserInterfaceStyleConfig* UserInterfaceStyleConfig::Load() {
    return ContentLibrary::Current().TryLoad<UserInterfaceStyleConfig>("UserInterfaceStyleConfig");
}

const ButtonStyleConfig*
UserInterfaceStyleConfig::GetButtonStyleConfig(ButtonStyleType type) const {
    return FirstOfType(buttonStyles, &ButtonStyleConfig::buttonStyleType, type);
}

const ButtonSizeConfig* UserInterfaceStyleConfig::GetButtonSizeConfig(ButtonSizeType type) const {
    return FirstOfType(buttonSizes, &ButtonSizeConfig::buttonSize, type);
}

const ViewSizeConfig* UserInterfaceStyleConfig::GetViewSizeConfig(ViewSizeType type) const {
    return FirstOfType(viewSizes, &ViewSizeConfig::viewSize, type);
}

void ButtonTemplate::ApplyStyle(ButtonStyleType buttonStyle) {
    // Stored before the asset is loaded, so Style() reports the requested style even when its
    // colours can't be found.
    _buttonStyle = buttonStyle;
    const UserInterfaceStyleConfig* config = LoadOrComplain();
    if (!config) {
        return;
    }
    if (const ButtonStyleConfig* style = config->GetButtonStyleConfig(_buttonStyle)) {
        ApplyColors(*style);
    }
    // The component is added only to buttons that want a shadow. The offset comes from the asset
    // as a whole, not from the style entry, so it is applied even when the style has no entry.
    if (_hasShadow) {
        const Handle<UiShadow> shadow = Object().GetOrAdd<UiShadow>();
        shadow->color = Color::Black();
        shadow->offset = config->buttonShadowOffset;
    }
    // Looked up again without adding, so that a shadow already on the object is switched off when
    // the button wants none, and a button without one stays without.
    if (const Handle<UiShadow> shadow = Object().Get<UiShadow>()) {
        shadow->SetEnabled(_hasShadow);
    }
}

void ButtonTemplate::ApplyColors(const ButtonStyleConfig& style) {
    for (const Handle<Image>& image : _mainColorImages) {
        // Only the gradient style replaces the sprite. Its colour is then white rather than
        // mainColor, since the sprite brings the colours itself; a flat button keeps its sprite
        // and takes mainColor.
        if (_colorStyle == ColorStyle::Gradient) {
            image->sprite = style.sprite;
        }
        image->color = _colorStyle == ColorStyle::Gradient ? Color::White() : style.mainColor;
    }
    for (const Handle<Image>& image : _secondColorImages) {
        image->color = style.secondColor;
    }
    for (const Handle<Image>& image : _textColorImages) {
        image->color = style.textColor;
    }
    if (_text) {
        _text->color = style.textColor;
    }
}

void ButtonTemplate::ApplySize() {
    const UserInterfaceStyleConfig* config = LoadOrComplain();
    // A missing asset and a missing size entry end the same way: height and font size stay
    // untouched. Only the vertical axis is set, so the width remains a matter for the layout.
    if (const ButtonSizeConfig* size =
            config ? config->GetButtonSizeConfig(_buttonSize) : nullptr) {
        Object().GetOrAdd<RectTransform>()->SetSize(VerticalAxis, size->buttonHeight);
        if (_text) {
            _text->SetFontSize(size->fontSize);
        }
    }
}

void ButtonTemplate::ApplyStyleAndSize() {
    // Passing the stored style back in applies the current one without changing it. Each half
    // loads the asset for itself, so a missing asset is logged twice.
    ApplyStyle(_buttonStyle);
    ApplySize();
}

void ViewBackgroundSettings::EnableBackground(BackgroundType backgroundType) const {
    const ViewBackground* chosen =
        FirstOfType(backgrounds, &ViewBackground::backgroundType, backgroundType);
    // Compares addresses, not types, so exactly one entry can match, and the loop must go by
    // reference for that to work. With Black, Colored, Colored and a request for Colored, only the
    // second stays on. If no entry has the type, chosen is null and all of them are switched off.
    for (const ViewBackground& entry : backgrounds) {
        entry.background->SetActive(&entry == chosen);
    }
}

void ViewTemplate::OnCreate() {
    _viewBackgroundSettings.EnableBackground(_backgroundType);
    if (_closeButton) {
        _closeButton->SetActive(_showCloseButton);
    }
    const UserInterfaceStyleConfig* config = UserInterfaceStyleConfig::Load();
    const ViewSizeConfig* size = config ? config->GetViewSizeConfig(_viewSize) : nullptr;
    // The panel keeps the size it already has when the asset, the entry for its size or the
    // rectangle is absent.
    if (size && _viewRect) {
        _viewRect->SetSizeDelta({size->viewWidth, size->viewHeight});
    }
}

// These lists repeat the enumerators declared in the header, so a value added there needs adding
// here as well.
KORVATH_ENUM(ButtonStyleType, Neutral, Disable, CTA, SubCTA, Cancel, Claim);
KORVATH_ENUM(ButtonSizeType, Small, Large);
KORVATH_ENUM(ViewSizeType, Small, Medium, Large);
KORVATH_ENUM(BackgroundType, Black, Colored);
KORVATH_ENUM(ButtonTemplate::ColorStyle, Gradient, FlatColor);

KORVATH_DESCRIBE(ButtonStyleConfig) {
    type.Field("buttonStyleType", &Self::buttonStyleType)
        .Field("mainColor", &Self::mainColor)
        .Field("sprite", &Self::sprite)
        .Field("secondColor", &Self::secondColor)
        .Field("textColor", &Self::textColor);
}

KORVATH_DESCRIBE(ButtonSizeConfig) {
    type.Field("buttonSize", &Self::buttonSize)
        .Field("buttonHeight", &Self::buttonHeight)
        .Field("fontSize", &Self::fontSize);
}

KORVATH_DESCRIBE(ViewSizeConfig) {
    type.Field("viewSize", &Self::viewSize)
        .Field("viewHeight", &Self::viewHeight)
        .Field("viewWidth", &Self::viewWidth);
}

KORVATH_DESCRIBE(UserInterfaceStyleConfig) {
    type.Field("buttonStyles", &Self::buttonStyles)
        .Field("buttonSizes", &Self::buttonSizes)
        .Field("viewSizes", &Self::viewSizes)
        .Field("buttonShadowOffset", &Self::buttonShadowOffset);
}

KORVATH_DESCRIBE(ButtonTemplate) {
    type.Field("buttonStyle", &Self::_buttonStyle)
        .Field("buttonSize", &Self::_buttonSize)
        .Field("colorStyle", &Self::_colorStyle)
        .Field("hasShadow", &Self::_hasShadow)
        .Field("mainColorImages", &Self::_mainColorImages)
        .Field("secondColorImages", &Self::_secondColorImages)
        .Field("textColorImages", &Self::_textColorImages)
        .Field("text", &Self::_text)
        .Method("ApplyStyle", &Self::ApplyStyle);
}

KORVATH_DESCRIBE(ViewBackground) {
    type.Field("backgroundType", &Self::backgroundType).Field("background", &Self::background);
}

KORVATH_DESCRIBE(ViewBackgroundSettings) {
    type.Field("backgrounds", &Self::backgrounds);
}

KORVATH_DESCRIBE(ViewTemplate) {
    type.Field("viewSize", &Self::_viewSize)
        .Field("backgroundType", &Self::_backgroundType)
        .Field("showCloseButton", &Self::_showCloseButton)
        .Field("closeButton", &Self::_closeButton)
        .Field("viewBackgroundSettings", &Self::_viewBackgroundSettings)
        .Field("viewRect", &Self::_viewRect);
}

} // namespace korvath
