#pragma once

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "services/remote/remote_backed_settings.h"

namespace korvath {

class Button;

/// The game's links and store identifiers: the asset "service_data". Only the first two are used.
struct ServiceData final : RemoteBackedSettings {
    std::string privacyUrl = "https://korvath.example/privacy";
    std::string termsUrl = "https://korvath.example/terms";
    bool enableGDPRScreen = true;
    std::string countriesWithGDPR =
        "AT BE BG HR CY CZ DK EE FI FR DE GR HU IE IT LV LT LU MT NL PL PT RO SK SI ES SE GB";
    std::string instaUrl = "https://korvath.example/community";
    std::string affiliateToken;
    std::string appleId;
    std::string leaderboardId;

    void ParseData(std::string_view data) override;
    /// Also logs the text, without the token.
    std::string GetSettings() const override;
};

class ServiceUtils {
public:
    static void OpenUrl(std::string_view url);
};

/// Makes buttons open the privacy policy and the terms of use.
class PrivacyButtons final : public Component {
public:
    AssetRef<ServiceData> data;
    std::vector<Handle<Button>> privacy;
    std::vector<Handle<Button>> terms;

private:
    void OnStart() override;
};

} // namespace korvath
