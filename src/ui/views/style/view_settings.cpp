/*
 * Chooses pictures from configuration: icons for content and scenes, and the sprite an image shows
 * when it is enabled. The lookups take the first matching entry and fall back to a default icon.
 * The image component leaves the choice to its subclass through GetSprite, and reads its
 * configuration from an injected service that may be absent.
 */
#include "ui/views/style/view_settings.h"

#include "engine/canvas/graphics/image.h"
#include "engine/reflection/describe.h"
#include "metagame/core/content.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

const ResourceViewConfig* ResourcesViewSettings::GetConfig(const IContent& content) const {
    const auto found =
        std::ranges::find_if(ResourceViewConfigs, [&content](const ResourceViewConfig& config) {
            // Entries with no content set are passed over rather than dereferenced.
            return config.content && config.content->IsMatch(content);
        });
    return found == ResourceViewConfigs.end() ? nullptr : &*found;
}

Sprite ResourcesViewSettings::GetIcon(const IContent& content) const {
    const ResourceViewConfig* config = GetConfig(content);
    // The default stands in only for a missing entry; a matching entry gives its icon as it is,
    // even an empty one.
    return config ? config->icon : defaultIcon;
}

Sprite SceneIconsDictionary::Get(std::string_view scene) const {
    const auto found = std::ranges::find_if(
        Icons, [scene](const SceneIcon& icon) { return icon.Scene.scene == scene; });
    // Here an entry without an icon also yields the default. The search stops at the scene's first
    // entry, so a later duplicate that has an icon is not considered.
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
    // Without the service or its configuration the result is an empty sprite, which OnEnable still
    // assigns, replacing whatever the image showed.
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

KORVATH_DESCRIBE(ResourceViewConfig) {
    type.Field("content", &Self::content).Field("icon", &Self::icon);
}

KORVATH_DESCRIBE(ResourcesViewSettings) {
    type.Field("defaultIcon", &Self::defaultIcon)
        .Field("ResourceViewConfigs", &Self::ResourceViewConfigs);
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

// Nothing to add, since the image field and the injection are described on the base class.
KORVATH_DESCRIBE(LoadingImageView) {}

} // namespace korvath
