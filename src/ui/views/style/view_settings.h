#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"
#include "utility/scenes/scene_loader.h"

namespace korvath {

class IConfigProviderService;
class IContent;
class Image;

/// The pictures of the loading screen, and where they stand.
struct BuildSpritesConfig {
    Sprite loadingScreen;
    Sprite logoImage;
    Sprite additionalLogoImage;
    Vec2 logoOffset{0.0f};
    Vec2 progressBarOffset{0.0f};
    Vec2 additionalLogoOffset{0.0f};
    Vec2 additionalLogoSize{0.0f};
};

struct ResourceViewConfig {
    std::shared_ptr<IContent> content; ///< Stands for its kind, whatever the amount.
    Sprite icon;
};

/// The icons of the things that can be granted.
struct ResourcesViewSettings {
    Sprite defaultIcon;
    std::vector<ResourceViewConfig> ResourceViewConfigs;

    /// The first entry that matches, or null.
    const ResourceViewConfig* GetConfig(const IContent& content) const;
    Sprite GetIcon(const IContent& content) const;
};

struct SceneIconsDictionary {
    struct SceneIcon {
        SceneSelector Scene;
        Sprite LocationIcon;
    };

    Sprite DefaultSprite;
    std::vector<SceneIcon> Icons;

    /// The icon of the scene's first entry; the default when there is no entry, or it has no icon.
    Sprite Get(std::string_view scene) const;
};

/// Puts a picture from the build's configuration into an image whenever it is enabled.
class ConfiguredForBuildImageView : public Component {
public:
    virtual Sprite GetSprite() const = 0;

protected:
    Handle<IConfigProviderService> _configProviderService;

private:
    KORVATH_REFLECTED;

    void Construct(IConfigProviderService* configProviderService);
    void OnEnable() override;

    Handle<Image> _image;
};

class LoadingImageView final : public ConfiguredForBuildImageView {
public:
    Sprite GetSprite() const override;
};

} // namespace korvath
