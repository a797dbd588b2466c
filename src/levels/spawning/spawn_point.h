#pragma once

#include "engine/scene/component.h"
#include "levels/spawning/spawn_point_id.h"
#include "skills/contracts/player_spawn_points.h"

namespace korvath {

class ISpawnScheme;

class ISpawnPoint : public virtual Tracked {
public:
    virtual const SpawnPointId& Id() const = 0;
    virtual Vec3 Position() const = 0;
    virtual Quat Rotation() const = 0;
    virtual SceneObject& Transform() const = 0;
    virtual const std::vector<Handle<SceneObject>>& PointsOfInterest() const = 0;
    /// Remembers the scheme last used here, for inspection.
    virtual void VisualizeScheme(const ISpawnScheme& scheme) = 0;
};

class ISpawnPointsStorage {
public:
    virtual ~ISpawnPointsStorage() = default;
    virtual void Add(Handle<ISpawnPoint> point) = 0;
    virtual void Clear() = 0;
};

class ISpawnPointsProvider {
public:
    virtual ~ISpawnPointsProvider() = default;
    /// The first registered with that id that still exists; empty when there is none.
    virtual Handle<ISpawnPoint> Get(const SpawnPointId& id) const = 0;
};

class SpawnPointsManager final : public ISpawnPointsStorage, public ISpawnPointsProvider {
public:
    void Add(Handle<ISpawnPoint> point) override { _points.push_back(point); }
    void Clear() override { _points.clear(); }
    Handle<ISpawnPoint> Get(const SpawnPointId& id) const override;

private:
    std::vector<Handle<ISpawnPoint>> _points;
};

/// A named place in a scene. It registers itself when the scene is injected.
class SpawnPoint final : public Component, public ISpawnPoint {
public:
    /// Without a storage, as in the art viewer, it is only a marker.
    void Construct(ISpawnPointsStorage* storage);

    const SpawnPointId& Id() const override { return Key; }
    Vec3 Position() const override { return Object().Position(); }
    Quat Rotation() const override { return Object().Rotation(); }
    SceneObject& Transform() const override { return Object(); }
    const std::vector<Handle<SceneObject>>& PointsOfInterest() const override { return Targets; }
    void VisualizeScheme(const ISpawnScheme& scheme) override { _spawnScheme = &scheme; }
    const ISpawnScheme* SpawnScheme() const { return _spawnScheme; }

    SpawnPointId Key;
    std::vector<Handle<SceneObject>> Targets;

private:
    const ISpawnScheme* _spawnScheme = nullptr;
};

/// The places where the hero can start. A level's scene has exactly one such list.
class PlayerSpawnPoint final : public Component, public IPlayerSpawnPoints {
public:
    /// Falls back on the first listed point. Throws when the list is empty.
    SceneObject& Get(const SpawnPointId& id) const;
    const std::vector<Handle<SpawnPoint>>& SpawnPoints() const { return spawnPoints; }
    std::vector<Vec3> Positions() const override;

    std::vector<Handle<SpawnPoint>> spawnPoints;
};

/// The names that tools offer for spawn points. The game does not read it.
struct SpawnPointsConfig {
    static constexpr std::string_view LIST_PATH = "content/levels/spawn_points.json";
    std::vector<std::string> spawnPointsName;
};

/// Marks where a stage of a level begins, for whoever lays out the scene.
class LevelStageSpawnPosition final : public Component {};

} // namespace korvath
