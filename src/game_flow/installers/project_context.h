#pragma once

#include "engine/content/asset_ref.h"
#include "engine/injection/container.h"
#include "engine/scene/component.h"

namespace korvath {

/// The one component of the boot scene. It fills the game-wide scope and starts it, which starts
/// the game.
class ProjectContext final : public Component {
public:
    /// In order. Each may use at once only what those before it have bound.
    std::vector<AssetRef<IInstaller>> installers;

private:
    void OnCreate() override;
};

/// Binds what faces the platform: analytics, advertisements, remote configuration and the like.
class ServicesInstaller final : public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

/// Binds the interface: its canvas, which lasts for the whole run, the navigator and the mediators.
class InterfaceInstaller final : public IInstaller {
public:
    TemplateRef userInterface;

    void InstallBindings(Container& container) override;
};

/// Binds the state machine, what its states share, and `Game`.
class EntryPointInstaller final : public IInstaller {
public:
    void InstallBindings(Container& container) override;
};

} // namespace korvath
