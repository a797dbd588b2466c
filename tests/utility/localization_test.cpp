/*
 * Checks how a language is chosen, saved and shown, from locale codes and presets down to the text
 * and font of a live label. The label tests start the engine through one helper, which sets the
 * device's language, creates the controller and adds the phrases before it makes a label. Since a
 * launch may follow another in the same test, what the player chose has to come back from saved
 * data. The last test exercises the formatting and the phrase table without a label.
 */
#include "engine/canvas/text/text_label.h"
#include "engine/content/object_template.h"
#include "engine/injection/container.h"
#include "engine/platform/device.h"
#include "support/engine/engine_test.h"
#include "utility/localization/language_controller.h"
#include "utility/localization/language_preset.h"
#include "utility/localization/localized_frases_database.h"

namespace korvath {
namespace {

class LocalizationTest : public EngineTest {
protected:
    // The order matters: the device's language is set before the controller exists, and the
    // controller is bound and the phrases are added before the label looks for them. The fixture's
    // controller handle then refers to the newest launch.
    Handle<TextLabel> LaunchWithLabel(std::string_view deviceLanguage = "en") {
        Restart({.dataFolder = TemporaryFolder()});
        Engine::Get<Device>().languageCode = deviceLanguage;
        controller = Instantiate("localization")->Get<LanguageController>();
        Container::Root().BindInstance<LanguageController>(controller);
        LocalizedFrasesDatabase::Main()->Add(
            {.frases = {{"test.wave", {"Wave {0}", "第 {0} 波"}}, {"test.new", {"New", ""}}}});
        ContentLibrary::Current().AddText("label", R"({"$type": "ObjectTemplate", "TextLabel": {},
            "LocalizedTextMeshController": {"key": "test.wave", "parameter": "3"}})");
        return Instantiate("label")->Get<TextLabel>();
    }

    Handle<LanguageController> controller;
};

TEST_F(LocalizationTest, ChangingTheLanguageChangesLiveLabelsAndIsRemembered) {
    const auto label = LaunchWithLabel();
    EXPECT_EQ(label->Text(), "Wave 3");
    EXPECT_EQ(label->GetFont().Id(), "font_english");

    controller->SetLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(label->Text(), "第 3 波");
    EXPECT_EQ(label->GetFont().Id(), "font_chinese");
    // The Chinese text of this phrase is empty, so the English one stands in for it.
    EXPECT_EQ(Localize("test.new"), "New");
    // The device still reports "en" on this second launch, so the Chinese text can come only from
    // the saved choice.
    EXPECT_EQ(LaunchWithLabel()->Text(), "第 3 波");
}

TEST_F(LocalizationTest, AFreshInstallSpeaksEnglishAndTheDevicesLanguageOnlyWhenAskedTo) {
    const auto label = LaunchWithLabel("zh");
    EXPECT_EQ(LanguageController::Language(), SystemLanguage::English);
    EXPECT_EQ(label->Text(), "Wave 3");
    EXPECT_EQ(label->GetFont().Id(), "font_english");

    // A saved value of -1 hands the choice to the device, whose language is "zh" here. The text is
    // then read from a new label, not from the one made under English.
    LanguageController::SetSavedLanguage(-1);
    EXPECT_EQ(LanguageController::Language(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Instantiate("label")->Get<TextLabel>()->Text(), "第 3 波");
}

TEST_F(LocalizationTest, ALocaleNamesItsLanguage) {
    // The country decides between the two Chinese scripts, and an empty one gives Simplified. "iw"
    // is the older code for Hebrew, and an unlisted pair gives Unknown instead of an error.
    const std::tuple<std::string_view, std::string_view, SystemLanguage> cases[] = {
        {"zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh", "", SystemLanguage::ChineseSimplified},
        {"zh", "TW", SystemLanguage::ChineseTraditional},
        {"zh", "HK", SystemLanguage::ChineseTraditional},
        {"en", "GB", SystemLanguage::English},
        {"ru", "RU", SystemLanguage::Russian},
        {"pt", "BR", SystemLanguage::Portuguese},
        {"nb", "NO", SystemLanguage::Norwegian},
        {"iw", "IL", SystemLanguage::Hebrew},
        {"vi", "VN", SystemLanguage::Vietnamese},
        {"xx", "XX", SystemLanguage::Unknown},
    };
    for (const auto& [language, country, expected] : cases) {
        EXPECT_EQ(LanguageOfLocale(language, country), expected) << language << "_" << country;
    }
}

TEST_F(LocalizationTest, TheChosenPresetIsStoredAndAnUnknownChoiceFallsBackToTheFirst) {
    auto& presets = ContentLibrary::Current().Load<LanguagePresetDatabase>("language_presets");
    int changes = 0;
    const auto listening = presets.SubscribeToUpdateObject([&] { ++changes; });
    // The first preset is current already, so choosing it notifies nobody; the one change counted
    // comes from the second.
    presets.SetCurrentObject(*presets.objectsList[0]);
    presets.SetCurrentObject(*presets.objectsList[1]);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(presets.CurrentObject().viewName->Value(), "简体中文");
    presets.SetCurrentObjectKey("withdrawn");
    EXPECT_EQ(presets.CurrentObjectIndex(), 0);
}

TEST_F(LocalizationTest, FormatsAndListsCharacters) {
    // Doubled braces give literal ones, so -5 as D2 comes out as {-05}, and 1.26 as F1 rounds to
    // 1.3. A place with no argument, {7}, and the unclosed {x stay in the text as they are.
    EXPECT_EQ(CompositeFormat("{{{1:D2}}} {0:F1} {2} {7} {x", {0.25f + 1.01f, -5, "up"}),
              "{-05} 1.3 up {7} {x");
    LocalizedFrasesDatabase database;
    database.Add({.frases = {{"a", {"", "波a波浪"}}}});
    // The given characters come first, then those of the phrases not listed yet: the second 波 and
    // the a are dropped. Adding the key "a" again throws instead of replacing its phrase.
    EXPECT_EQ(database.GetUniqueCharactersList("ab", SystemLanguage::ChineseSimplified), "ab波浪");
    EXPECT_THROW(database.Add({.frases = {{"a", {"", ""}}}}), std::invalid_argument);
}

} // namespace
} // namespace korvath
