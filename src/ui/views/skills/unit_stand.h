#pragma once

#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"
#include "utility/state_machine/need_initialize.h"

#include <memory>
#include <vector>

namespace korvath {

class Camera;
class Container;
class Texture;
struct Skin;
struct UnitPreset;

/// Poses one hero, far from the city, in front of a camera that draws into a texture.
class IUnitStand : public virtual Tracked {
public:
    /// Switches the camera on or off.
    virtual void SetActive(bool state) = 0;
    virtual std::shared_ptr<Texture> CurrentTexture() const = 0;
    /// Once either has been called, the stand is active only while somebody watches it.
    virtual void AddWatcher() = 0;
    virtual void RemoveWatcher() = 0;
    /// The new model replaces the old one a frame later. No preset, or the one that is on the stand
    /// already, changes nothing.
    virtual void SetCharacter(const UnitPreset* preset, const Skin& skin) = 0;
    virtual void RotateCharacter(float degrees) = 0;
    virtual void ResetRotation() = 0;
};

class UnitStand final : public Component, public IUnitStand, public INeedInitialize {
public:
    void Initialize() override;
    void SetActive(bool state) override;
    std::shared_ptr<Texture> CurrentTexture() const override;
    void AddWatcher() override { SetWatchers(_watchers + 1); }
    void RemoveWatcher() override { SetWatchers(_watchers - 1); }
    void SetCharacter(const UnitPreset* preset, const Skin& skin) override;
    void RotateCharacter(float degrees) override;
    void ResetRotation() override;

private:
    KORVATH_REFLECTED;
    void Construct(Container& container);
    void SetWatchers(int count);
    Handle<SceneObject> InstantiateSkin(const UnitPreset& preset, const Skin& skin) const;
    Routine RevealNextFrame();

    Handle<Camera> _standCamera;
    int _weaponStyle = 0; ///< The model's style of moving.
    Vec3 _hyperCasualCameraPosition{0.0f};

    Handle<Container> _container;
    int _watchers = 0;
    const UnitPreset* _selectedUnit = nullptr;
    Handle<SceneObject> _skin;
    std::vector<Handle<SceneObject>> _replacedSkins;
    RoutineHandle _swap;
};

} // namespace korvath
