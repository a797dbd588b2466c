/*
 * Takes the game's links from remote JSON and opens the privacy and terms pages when their buttons
 * are clicked. The descriptions at the end tie field names to members.
 */
#include "services/platform/service_data.h"

#include "engine/canvas/widgets/button.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/links.h"
#include "engine/reflection/describe.h"

namespace korvath {

void ServiceData::ParseData(std::string_view data) {
    try {
        // Text that is not valid JSON throws before SetNode is called, so the data held until then
        // stays.
        SetNode(Json::Parse(data));
    } catch (const std::exception&) {
        Log::Warning("Error while parse remote data in ServiceData");
    }
}

std::string ServiceData::GetSettings() const {
    Json logged = Node();
    // Masks the token in the logged text only; the returned text comes from the base class and is
    // not built from this one.
    logged.Set("affiliateToken", "***");
    Log::Warning("ServiceData\n{}", logged.Dump());
    return RemoteBackedSettings::GetSettings();
}

void ServiceUtils::OpenUrl(std::string_view url) {
    Engine::Get<Links>().Open(url);
}

void PrivacyButtons::OnStart() {
    for (const Handle<Button>& button : privacy) {
        // The address is read at the click, not here, so a link that changes after OnStart is
        // still followed.
        button->Clicked.Add(this, [this] { ServiceUtils::OpenUrl(data->privacyUrl); });
    }
    for (const Handle<Button>& button : terms) {
        button->Clicked.Add(this, [this] { ServiceUtils::OpenUrl(data->termsUrl); });
    }
}

KORVATH_DESCRIBE(ServiceData) {
    type.Field("privacyUrl", &Self::privacyUrl)
        .Field("termsUrl", &Self::termsUrl)
        .Field("enableGDPRScreen", &Self::enableGDPRScreen)
        .Field("countriesWithGDPR", &Self::countriesWithGDPR)
        .Field("instaUrl", &Self::instaUrl)
        .Field("affiliateToken", &Self::affiliateToken)
        .Field("appleId", &Self::appleId)
        .Field("leaderboardId", &Self::leaderboardId);
}

KORVATH_DESCRIBE(PrivacyButtons) {
    type.Field("data", &Self::data).Field("privacy", &Self::privacy).Field("terms", &Self::terms);
}

} // namespace korvath
