#pragma once

#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class Image;
class RectTransform;
class TextLabel;

enum class ButtonStyleType { Neutral, Disable, CTA, SubCTA, Cancel, Claim };
enum class ButtonSizeType { Small, Large };
enum class ViewSizeType { Small, Medium, Large };
enum class BackgroundType { Black, Colored };

struct ButtonStyleConfig {
    ButtonStyleType buttonStyleType = ButtonStyleType::Neutral;
    Color mainColor;
    Sprite sprite;
    Color secondColor;
    Color textColor;
};

struct ButtonSizeConfig {
    ButtonSizeType buttonSize = ButtonSizeType::Small;
    float buttonHeight = 0.0f;
    float fontSize = 0.0f;
};

struct ViewSizeConfig {
    ViewSizeType viewSize = ViewSizeType::Small;
    float viewHeight = 0.0f;
    float viewWidth = 0.0f;
};

/// The one asset that gives all buttons and panels their colours and sizes.
struct UserInterfaceStyleConfig {
    std::vector<ButtonStyleConfig> buttonStyles;
    std::vector<ButtonSizeConfig> buttonSizes;
    std::vector<ViewSizeConfig> viewSizes;
    Vec2 buttonShadowOffset{-3.0f, -4.0f};

    /// Null when the asset is missing.
    static const UserInterfaceStyleConfig* Load();

    /// Each gives the first entry of that type, or null.
    const ButtonStyleConfig* GetButtonStyleConfig(ButtonStyleType type) const;
    const ButtonSizeConfig* GetButtonSizeConfig(ButtonSizeType type) const;
    const ViewSizeConfig* GetViewSizeConfig(ViewSizeType type) const;
};

/// Gives a button the look of its style and size when it is created.
class ButtonTemplate final : public Component {
public:
    enum class ColorStyle { Gradient, FlatColor };

    ButtonStyleType Style() const { return _buttonStyle; }
    void ApplyStyle(ButtonStyleType buttonStyle);
    void ApplyStyleAndSize();

private:
    KORVATH_REFLECTED;

    void OnCreate() override { ApplyStyleAndSize(); }
    void ApplyColors(const ButtonStyleConfig& style);
    void ApplySize();

    ButtonStyleType _buttonStyle = ButtonStyleType::Neutral;
    ButtonSizeType _buttonSize = ButtonSizeType::Small;
    ColorStyle _colorStyle = ColorStyle::FlatColor;
    bool _hasShadow = false;
    std::vector<Handle<Image>> _mainColorImages;
    std::vector<Handle<Image>> _secondColorImages;
    std::vector<Handle<Image>> _textColorImages; ///< Icons that stand beside the text.
    Handle<TextLabel> _text;
};

struct ViewBackground {
    BackgroundType backgroundType = BackgroundType::Black;
    Handle<SceneObject> background;
};

struct ViewBackgroundSettings {
    std::vector<ViewBackground> backgrounds;

    /// Leaves only the first background of that type active, if there is one.
    void EnableBackground(BackgroundType backgroundType) const;
};

/// Gives a window its backdrop, its close button and the size of its panel when it is created.
class ViewTemplate final : public Component {
private:
    KORVATH_REFLECTED;

    void OnCreate() override;

    ViewSizeType _viewSize = ViewSizeType::Medium;
    BackgroundType _backgroundType = BackgroundType::Black;
    bool _showCloseButton = true;
    Handle<SceneObject> _closeButton;
    ViewBackgroundSettings _viewBackgroundSettings;
    Handle<RectTransform> _viewRect;
};

} // namespace korvath
