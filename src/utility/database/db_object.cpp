/*
 * Gives objects a lasting key and stores an entry's open flag in the plain preferences under it.
 * The key is made on first request and then kept in the object; replacing it later leaves the
 * stored flag behind under the old key.
 */
#include "utility/database/db_object.h"

#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

/// Saves depend on this staying as it is.
std::string GuidFor(std::string_view assetId) {
    std::uint64_t seed = 0;
    for (const unsigned char letter : assetId) {
        // Each result feeds the next step, so the order of the letters counts too.
        seed = Random(seed + letter).NextBits();
    }
    return Random(seed).Guid();
}

} // namespace

KORVATH_DESCRIBE(GuidObject) {
    type.Field("SecretUniqueKey", &Self::_secretUniqueKey);
}

KORVATH_DESCRIBE(DBObject) {
    type.Field("icon", &Self::icon);
}

const std::string& GuidObject::SecretUniqueKey() const {
    if (_secretUniqueKey.empty()) {
        _secretUniqueKey = AssetId().empty() ? Random::Shared().Guid() : GuidFor(AssetId());
    }
    return _secretUniqueKey;
}

std::string GuidObject::Guid() const {
    std::string guid = SecretUniqueKey();
    for (char& letter : guid) {
        // Passing a negative char to tolower would be undefined, hence the unsigned cast.
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return guid;
}

void GuidObject::Generate() {
    _secretUniqueKey = Random::Shared().Guid();
}

bool DBObject::IsOpen() const {
    return PlainPreferences::GetBool(SecretUniqueKey(), false);
}

void DBObject::SetOpen(bool open) const {
    PlainPreferences::SetBool(SecretUniqueKey(), open);
}

} // namespace korvath
