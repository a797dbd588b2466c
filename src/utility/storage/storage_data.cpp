/*
 * Caches one preference value and tells listeners when it changes. The template holds the flow of
 * loading once, caching, notifying and saving, while the subclasses supply Load and Store for
 * their type. Booleans and dates go to the plain preferences, numbers and strings to the encrypted
 * ones.
 */
#include "utility/storage/storage_data.h"

#include "utility/storage/stored_preferences.h"

namespace korvath {

// Nothing is loaded here: Load is virtual, and the subclass's version cannot be reached while the
// base is being constructed.
template <class T>
StorageData<T>::StorageData(std::string key, bool autoSave, T defaultValue)
    : _key(std::move(key)), _autoSave(autoSave), _defaultValue(std::move(defaultValue)) {}

template <class T>
void StorageData<T>::Init() {
    // The exchange sets the flag and returns its old value, so Load runs in the first call only.
    if (!std::exchange(_inited, true)) {
        _value = Load(_key, _defaultValue);
    }
}

template <class T>
T StorageData<T>::Value() {
    Init();
    // A getter only hides the cached value; its result is not kept, and Save still stores the
    // cached one.
    return _getters->empty() ? _value : _getters->back()();
}

template <class T>
void StorageData<T>::SetValue(T value) {
    // Must come before the assignment, or the first later Value call would load and overwrite the
    // new value.
    Init();
    _value = value;
    _setter.Invoke(value);
    _setValue.Invoke();
    // Save stores the cached value, not the parameter, so if a listener has called SetValue
    // meanwhile, its newer value is the one kept.
    if (_autoSave) {
        Save();
    }
}

template <class T>
void StorageData<T>::Save() {
    // Saving a value that was never read must not overwrite what is stored.
    Init();
    Store(_key, _value);
}

template <class T>
Subscription StorageData<T>::RegisterSetValueCallback(std::function<void()> callback) {
    Subscription subscription = _setValue.Subscribe(std::move(callback));
    _setValue.Invoke();
    return subscription;
}

template <class T>
Subscription StorageData<T>::RegisterSetter(std::function<void(const T&)> setter) {
    Subscription subscription = _setter.Subscribe(std::move(setter));
    // Value loads if needed and respects a registered getter, whereas SetValue passes on exactly
    // what it was given.
    _setter.Invoke(Value());
    return subscription;
}

template <class T>
Subscription StorageData<T>::RegisterGetter(std::function<T()> getter) {
    // List iterators survive other insertions and removals, so subscriptions can end in any order.
    // With A and then B registered, B answers; resetting B brings A back.
    const auto entry = _getters->insert(_getters->end(), std::move(getter));
    // Sharing ownership of the list allows a subscription to be reset after this object is gone.
    return Subscription([getters = _getters, entry] { getters->erase(entry); });
}

// The template's bodies are visible only in this file, so a subclass for a new type needs its
// instantiation here or it will not link.
template class StorageData<bool>;
template class StorageData<DateTime>;
template class StorageData<float>;
template class StorageData<int>;
template class StorageData<std::string>;

BoolStorageData::BoolStorageData(std::string key, bool autoSave, bool defaultValue)
    : StorageData(std::move(key), autoSave, defaultValue) {}

bool BoolStorageData::Load(const std::string& key, const bool& defaultValue) const {
    return PlainPreferences::GetBool(key, defaultValue);
}

void BoolStorageData::Store(const std::string& key, const bool& value) const {
    PlainPreferences::SetBool(key, value);
}

DateTimeStorageData::DateTimeStorageData(std::string key, bool autoSave)
    : StorageData(std::move(key), autoSave, {}) {}

DateTime DateTimeStorageData::Load(const std::string& key, const DateTime& defaultValue) const {
    return PlainPreferences::GetDateTime(key, defaultValue);
}

void DateTimeStorageData::Store(const std::string& key, const DateTime& value) const {
    PlainPreferences::SetDateTime(key, value);
}

FloatStorageData::FloatStorageData(std::string key, bool autoSave)
    : StorageData(std::move(key), autoSave, 0.0f) {}

float FloatStorageData::Load(const std::string& key, const float& defaultValue) const {
    return EncryptedPreferences::GetFloat(key, defaultValue);
}

void FloatStorageData::Store(const std::string& key, const float& value) const {
    EncryptedPreferences::SetFloat(key, value);
}

// The default comes before the save flag, the reverse of BoolStorageData. As int and bool convert
// to each other, swapped arguments can still compile.
IntStorageData::IntStorageData(std::string key, int defaultValue, bool autoSave)
    : StorageData(std::move(key), autoSave, defaultValue) {}

int IntStorageData::Load(const std::string& key, const int& defaultValue) const {
    return EncryptedPreferences::GetInt(key, defaultValue);
}

void IntStorageData::Store(const std::string& key, const int& value) const {
    EncryptedPreferences::SetInt(key, value);
}

StringStorageData::StringStorageData(std::string key) : StorageData(std::move(key), true, {}) {
    // Possible here because in this class's own constructor body the call already reaches its
    // Load.
    Init();
}

StringStorageData::StringStorageData(std::string key, bool autoSave, std::string defaultData)
    : StorageData(std::move(key), autoSave, std::move(defaultData)) {}

std::string StringStorageData::Load(const std::string& key, const std::string& defaultValue) const {
    return EncryptedPreferences::GetString(key, defaultValue);
}

void StringStorageData::Store(const std::string& key, const std::string& value) const {
    EncryptedPreferences::SetString(key, value);
}

} // namespace korvath
