#pragma once

#include "engine/core/event.h"
#include "utility/database/db_object.h"
#include "utility/storage/stored_preferences.h"

#include <vector>

namespace korvath {

/// A list of DBObjects, with the player's choice among them kept in the preferences.
/// A derived class describes the field "objectsList".
template <class T>
class Database : public Asset {
public:
    /// The first entry while nothing has been chosen, or the choice no longer exists.
    virtual int CurrentObjectIndex() const {
        const std::string key = CurrentObjectKey();
        for (std::size_t index = 0; index < objectsList.size(); ++index) {
            if (objectsList[index] && objectsList[index]->SecretUniqueKey() == key) {
                return static_cast<int>(index);
            }
        }
        return 0;
    }

    /// Throws for an empty list.
    virtual T& CurrentObject() const { return *objectsList.at(CurrentObjectIndex()); }

    virtual void SetCurrentObject(const T& object) {
        if (CurrentObjectKey() != object.SecretUniqueKey()) {
            SetCurrentObjectKey(object.SecretUniqueKey());
            SetObject();
        }
    }

    virtual std::string CurrentObjectKey() const {
        const bool hasFirst = !objectsList.empty() && objectsList.front();
        return EncryptedPreferences::GetString(
            GetCurrentObjectTag(), hasFirst ? objectsList.front()->SecretUniqueKey() : "");
    }

    virtual void SetCurrentObjectKey(const std::string& key) {
        EncryptedPreferences::SetString(GetCurrentObjectTag(), key);
    }

    /// `act` is called when the choice changes, until the subscription is reset.
    Subscription SubscribeToUpdateObject(std::function<void()> act) const {
        return _setObject.Subscribe(std::move(act));
    }
    void SetObject() { _setObject.Invoke(); }

    std::vector<AssetRef<T>> objectsList;

protected:
    /// The preference key of the choice.
    virtual std::string GetCurrentObjectTag() const = 0;

private:
    Event<> _setObject;
};

} // namespace korvath
