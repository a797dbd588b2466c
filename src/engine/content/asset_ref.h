#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/reflection/json.h"

namespace korvath {

class DataReader;
class DataWriter;

/// An optional base for assets that need to know their own id.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset(Asset&&) = default;
    Asset& operator=(const Asset&) = default;
    Asset& operator=(Asset&&) = default;
    virtual ~Asset() = default;

    /// The stem of its file, set before its fields are read. Empty for an asset written inline.
    const std::string& AssetId() const { return _assetId; }
    void SetAssetId(std::string id) { _assetId = std::move(id); }

private:
    std::string _assetId;
};

/// The part of AssetRef that does not depend on the asset's class.
class AssetRefBase {
public:
    /// Empty for no asset, and for one that was written inline or made in code.
    const std::string& Id() const { return _id; }
    /// Whether it refers to anything. Does not load.
    explicit operator bool() const { return !_id.empty() || _asset; }

protected:
    AssetRefBase() = default;
    AssetRefBase(std::string id, std::shared_ptr<void> asset)
        : _id(std::move(id)), _asset(std::move(asset)) {}

    const std::shared_ptr<void>& Loaded(const std::type_info& type) const;
    void* Required(const std::type_info& type) const;
    void Read(const Json& json, DataReader& reader, const std::type_info& type);
    Json Write(DataWriter& writer, const std::type_info& type) const;

private:
    std::string _id;
    mutable std::shared_ptr<void> _asset;
};

/// Refers to an asset, which is loaded at first use and shared by everyone who refers to it.
///
/// In data it is the asset's id, or the asset itself written inline, or null. Using an empty
/// reference, or one to a broken asset, throws DataError. `T` may be incomplete until it is used.
template <class T>
class AssetRef : public AssetRefBase {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    explicit AssetRef(std::string id) : AssetRefBase(std::move(id), {}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    AssetRef(std::shared_ptr<U> asset)
        : AssetRefBase({}, std::const_pointer_cast<std::remove_const_t<T>>(
                               std::shared_ptr<T>(std::move(asset)))) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    AssetRef(const AssetRef<U>& other)
        : AssetRefBase(other.Id(), std::const_pointer_cast<std::remove_const_t<T>>(
                                       std::shared_ptr<T>(other.Shared()))) {}

    /// Null when empty.
    T* Get() const { return static_cast<T*>(Loaded(typeid(T)).get()); }
    std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(Loaded(typeid(T))); }
    T* operator->() const { return static_cast<T*>(Required(typeid(T))); }
    T& operator*() const { return *operator->(); }
    bool operator==(const AssetRef& other) const { return Get() == other.Get(); }

    // For the type table.
    void ReadData(const Json& json, DataReader& reader) { Read(json, reader, typeid(T)); }
    Json WriteData(DataWriter& writer) const { return Write(writer, typeid(T)); }
    std::shared_ptr<void> Owner() const { return Loaded(typeid(T)); }
};

class ObjectTemplate;

/// An object template (object_template.h): `_bullet->Instantiate({.position = muzzle})`.
using TemplateRef = AssetRef<ObjectTemplate>;

} // namespace korvath
