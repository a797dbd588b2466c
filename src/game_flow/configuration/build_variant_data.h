#pragma once

#include "engine/canvas/sprite.h"
#include "engine/content/asset_ref.h"
#include "engine/core/math.h"
#include "engine/reflection/json.h"

#include <string>
#include <vector>

namespace korvath {

// What distinguishes one packaged edition of the game from another. Only packaging reads it.

struct AssetPack;
struct GameConfig;

struct BuildGeneralData {
    Sprite Icon;
    Sprite CircularIcon;
    Sprite AdaptiveBackgroundIcon;
    Sprite AdaptiveForegroundIcon;
    std::string AppName;
    std::string BundleName;
    /// Saves carry it, and below 2.4.0 they are migrated at every start: always set it.
    std::string BuildVersion = "1.0.0";
    int BuildNumber = 0;
};

struct GameGeneralData {
    Sprite SplashScreen;
    Sprite LogoImage;
    Sprite AdditionalLogoImage;
    Vec2 LogoOffset{0.0f};
    Vec2 ProgressBarOffset{0.0f};
    Vec2 AdditionalLogoOffset{0.0f};
    Vec2 AdditionalLogoSize{0.0f};
    AssetRef<GameConfig> gameConfig;
    std::string tutorialConfig; ///< An asset's id, as are the level databases.
    std::vector<std::string> LevelsSet;
    std::vector<AssetRef<AssetPack>> AssetPackSet;
    std::vector<std::string> DeleteFromBuild;
    bool clearPlayerPrefs = false;
};

struct BuildAdsData {
    std::string appId;
    std::string interstitialId;
    std::string interstitialFallbackId;
    std::string rewardedId;
    std::string rewardedFallbackId;
};

struct BuildServicesData {
    std::string privacyUrl = "https://korvath.example/policy.html#PRIVACY_POLICY";
    std::string termsUrl = "https://korvath.example/policy.html#TERMS_OF_USE";
    std::string analyticsKey;
    std::string advertisementKey;
    std::string socialAppId;
    std::string attributionAppToken;
    std::vector<std::pair<std::string, std::string>> attributionEventTokens; ///< By event.
    std::string crashReportingKey;
    std::string sdkInfo;
    std::string referencePath;

    /// Reads the file at `referencePath` into `sdkInfo`. Throws when it cannot.
    void CopyFromReference();
};

struct BuildVariantData {
    std::string label;
    BuildGeneralData GeneralData;
    GameGeneralData GameData;
    BuildAdsData ads;
    BuildServicesData services;
};

} // namespace korvath
