#pragma once

#include "engine/core/date_time.h"
#include "engine/core/event.h"

#include <functional>
#include <list>
#include <string>

namespace korvath {

/// A value kept under one preference key. It is loaded at first use and cached from then on.
/// Each Register call lasts until its subscription is reset, which unregisters it.
template <class T>
class StorageData {
public:
    virtual ~StorageData() = default;

    /// What the getter registered last gives, if there is one; otherwise the stored value.
    T Value();
    /// Tells the setters and then the callbacks, and saves unless automatic saving is off.
    void SetValue(T value);
    void Save();

    /// Calls all the callbacks once, and then after every new value.
    Subscription RegisterSetValueCallback(std::function<void()> callback);
    /// Calls all the setters with the current value, and then with every new one.
    Subscription RegisterSetter(std::function<void(const T&)> setter);
    Subscription RegisterGetter(std::function<T()> getter);

protected:
    StorageData(std::string key, bool autoSave, T defaultValue);

    /// Loads the value unless that has been done.
    void Init();
    virtual T Load(const std::string& key, const T& defaultValue) const = 0;
    virtual void Store(const std::string& key, const T& value) const = 0;

private:
    using Getters = std::list<std::function<T()>>;

    std::string _key;
    bool _autoSave;
    bool _inited = false;
    T _defaultValue;
    T _value{};
    std::shared_ptr<Getters> _getters = std::make_shared<Getters>();
    Event<const T&> _setter;
    Event<> _setValue;
};

/// Plain.
class BoolStorageData final : public StorageData<bool> {
public:
    explicit BoolStorageData(std::string key, bool autoSave = true, bool defaultValue = false);

private:
    bool Load(const std::string& key, const bool& defaultValue) const override;
    void Store(const std::string& key, const bool& value) const override;
};

/// Plain, in UTC. Absent, it reads as the start of year 1.
class DateTimeStorageData final : public StorageData<DateTime> {
public:
    explicit DateTimeStorageData(std::string key, bool autoSave = true);

private:
    DateTime Load(const std::string& key, const DateTime& defaultValue) const override;
    void Store(const std::string& key, const DateTime& value) const override;
};

/// Encrypted.
class FloatStorageData final : public StorageData<float> {
public:
    explicit FloatStorageData(std::string key, bool autoSave = true);

private:
    float Load(const std::string& key, const float& defaultValue) const override;
    void Store(const std::string& key, const float& value) const override;
};

/// Encrypted.
class IntStorageData final : public StorageData<int> {
public:
    IntStorageData(std::string key, int defaultValue, bool autoSave);

private:
    int Load(const std::string& key, const int& defaultValue) const override;
    void Store(const std::string& key, const int& value) const override;
};

/// Encrypted.
class StringStorageData final : public StorageData<std::string> {
public:
    /// Loads at once.
    explicit StringStorageData(std::string key);
    StringStorageData(std::string key, bool autoSave, std::string defaultData = {});

private:
    std::string Load(const std::string& key, const std::string& defaultValue) const override;
    void Store(const std::string& key, const std::string& value) const override;
};

} // namespace korvath
