#pragma once

#include "engine/canvas/sprite.h"
#include "engine/content/asset_ref.h"
#include "engine/reflection/reflected.h"

#include <string>

namespace korvath {

/// An asset with a key that stays the same from run to run, so that saves can refer to it.
class GuidObject : public Asset {
public:
    /// "SecretUniqueKey" in content. Without one, the key follows from the asset's id, so write it
    /// down before renaming the file; an object with neither gets a random key.
    const std::string& SecretUniqueKey() const;
    void SetSecretUniqueKey(std::string key) { _secretUniqueKey = std::move(key); }
    /// The key in its usual lower-case form.
    std::string Guid() const;
    /// Replaces the key with a random one.
    void Generate();

private:
    KORVATH_REFLECTED;
    mutable std::string _secretUniqueKey;
};

/// An entry of a `Database`.
class DBObject : public GuidObject {
public:
    /// Whether the player has unlocked it; kept in the preferences.
    bool IsOpen() const;
    void SetOpen(bool open) const;

    Sprite icon;
};

} // namespace korvath
