#pragma once

#include "engine/content/asset_ref.h"
#include "engine/injection/container.h"

namespace korvath {

struct ConfigData;

/// Binds everything that a fight and the saved game need, layer by layer, in the game-wide scope.
/// The windows, the platform's services and the game flow have installers of their own.
class GlobalInstaller final : public IInstaller {
public:
    AssetRef<ConfigData> configData;
    TemplateRef languageController;
    TemplateRef unitStand;

    void InstallBindings(Container& container) override;

private:
    void BindConfigs(Container& container) const;
    void BindLocalization(Container& container) const;
    void CreateAndBindUnitStand(Container& container) const;
};

} // namespace korvath
