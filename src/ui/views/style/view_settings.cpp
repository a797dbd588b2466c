#include "ui/views/style/view_settings.h"

#include "engine/canvas/graphics/image.h"
#include "engine/reflection/describe.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

Sprite SceneIconsDictionary::Get(std::string_view scene) const {
    const auto found = std::ranges::find_if(
        Icons, [scene](const SceneIcon& icon) { return icon.Scene.scene == scene; });
    return found != Icons.end() && found->LocationIcon ? found->LocationIcon : DefaultSprite;
}

void ConfiguredForBuildImageView::Construct(IConfigProviderService* configProviderService) {
    _configProviderService = configProviderService;
}

void ConfiguredForBuildImageView::OnEnable() {
    if (_image) {
        _image->sprite = GetSprite();
    }
}

Sprite LoadingImageView::GetSprite() const {
    const auto* config =
        _configProviderService ? _configProviderService->Get<BuildSpritesConfig>() : nullptr;
    return config ? config->loadingScreen : Sprite();
}

KORVATH_DESCRIBE(BuildSpritesConfig) {
    type.Field("loadingScreen", &Self::loadingScreen)
        .Field("logoImage", &Self::logoImage)
        .Field("additionalLogoImage", &Self::additionalLogoImage)
        .Field("logoOffset", &Self::logoOffset)
        .Field("progressBarOffset", &Self::progressBarOffset)
        .Field("additionalLogoOffset", &Self::additionalLogoOffset)
        .Field("additionalLogoSize", &Self::additionalLogoSize);
}

KORVATH_DESCRIBE(SceneIconsDictionary::SceneIcon) {
    type.Field("Scene", &Self::Scene).Field("LocationIcon", &Self::LocationIcon);
}

KORVATH_DESCRIBE(SceneIconsDictionary) {
    type.Field("DefaultSprite", &Self::DefaultSprite).Field("Icons", &Self::Icons);
}

KORVATH_DESCRIBE(ConfiguredForBuildImageView) {
    type.Field("image", &Self::_image).Inject(&Self::Construct);
}

KORVATH_DESCRIBE(LoadingImageView) {}

} // namespace korvath
