/*
 * Registers the fields of the packaging data under fixed names, and fills one of them from a file
 * on request. BuildVariantData is the outermost type: its description names the four nested
 * structs, each described here too, so a whole edition can be walked from that one object. The
 * quoted strings, not the C++ identifiers, are the registered names. A new member therefore needs
 * an entry here besides its declaration.
 */
#include "game_flow/configuration/build_variant_data.h"

#include "engine/reflection/describe.h"
#include "metagame/configuration/data/game_config.h"
#include "ui/assets/asset_database.h"

#include <fstream>
#include <iterator>

namespace korvath {

// Replaces the old text of sdkInfo as a whole, so a second call does not append. A file that
// cannot be opened throws before sdkInfo is touched, and the earlier text stays.
void BuildServicesData::CopyFromReference() {
    std::ifstream file(referencePath);
    if (!file) {
        throw std::runtime_error("Cannot read " + referencePath);
    }
    // The default-constructed iterator marks the end of the stream. Spaces and line breaks are
    // kept, and an empty file gives empty text.
    sdkInfo.assign(std::istreambuf_iterator<char>(file), {});
}

KORVATH_DESCRIBE(BuildGeneralData) {
    type.Field("Icon", &Self::Icon)
        .Field("CircularIcon", &Self::CircularIcon)
        .Field("AdaptiveBackgroundIcon", &Self::AdaptiveBackgroundIcon)
        .Field("AdaptiveForegroundIcon", &Self::AdaptiveForegroundIcon)
        .Field("AppName", &Self::AppName)
        .Field("BundleName", &Self::BundleName)
        .Field("BuildVersion", &Self::BuildVersion)
        .Field("BuildNumber", &Self::BuildNumber);
}

// gameConfig and AssetPackSet are typed references, while tutorialConfig and LevelsSet are plain
// strings, so the type system does not check what those ids name.
KORVATH_DESCRIBE(GameGeneralData) {
    type.Field("SplashScreen", &Self::SplashScreen)
        .Field("LogoImage", &Self::LogoImage)
        .Field("AdditionalLogoImage", &Self::AdditionalLogoImage)
        .Field("LogoOffset", &Self::LogoOffset)
        .Field("ProgressBarOffset", &Self::ProgressBarOffset)
        .Field("AdditionalLogoOffset", &Self::AdditionalLogoOffset)
        .Field("AdditionalLogoSize", &Self::AdditionalLogoSize)
        .Field("gameConfig", &Self::gameConfig)
        .Field("tutorialConfig", &Self::tutorialConfig)
        .Field("LevelsSet", &Self::LevelsSet)
        .Field("AssetPackSet", &Self::AssetPackSet)
        .Field("DeleteFromBuild", &Self::DeleteFromBuild)
        .Field("clearPlayerPrefs", &Self::clearPlayerPrefs);
}

KORVATH_DESCRIBE(BuildAdsData) {
    type.Field("appId", &Self::appId)
        .Field("interstitialId", &Self::interstitialId)
        .Field("interstitialFallbackId", &Self::interstitialFallbackId)
        .Field("rewardedId", &Self::rewardedId)
        .Field("rewardedFallbackId", &Self::rewardedFallbackId);
}

KORVATH_DESCRIBE(BuildServicesData) {
    type.Field("privacyUrl", &Self::privacyUrl)
        .Field("termsUrl", &Self::termsUrl)
        .Field("analyticsKey", &Self::analyticsKey)
        .Field("advertisementKey", &Self::advertisementKey)
        .Field("socialAppId", &Self::socialAppId)
        .Field("attributionAppToken", &Self::attributionAppToken)
        .Field("attributionEventTokens", &Self::attributionEventTokens)
        .Field("crashReportingKey", &Self::crashReportingKey)
        .Field("sdkInfo", &Self::sdkInfo)
        .Field("referencePath", &Self::referencePath)
        .Method("CopyFromReference", &Self::CopyFromReference);
}

KORVATH_DESCRIBE(BuildVariantData) {
    type.Field("label", &Self::label)
        .Field("GeneralData", &Self::GeneralData)
        .Field("GameData", &Self::GameData)
        .Field("ads", &Self::ads)
        .Field("services", &Self::services);
}

} // namespace korvath
