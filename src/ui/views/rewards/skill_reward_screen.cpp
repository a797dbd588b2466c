/*
 * Shows the level's cash with an offer to multiply it, and keeps one card for each skill on sale.
 * Cards come and go through AddSkills, RemoveSkills and ClearSkills, which keep the models in
 * _shown in step with their views in _skills. A new card gets a render texture by its place, if
 * there is one, and plays its preview video into it. A click leaves the card as its model's Click
 * command with the skill's id, and IsUnlocked later switches the card to its purchased look.
 */
#include "ui/views/rewards/skill_reward_screen.h"

#include "engine/assets/image_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/render/texture.h"
#include "presentation/audio/global_audio_player.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/widgets/skill_preview.h"
#include "utility/interface/ui_utility.h"
#include "utility/localization/localized_text.h"
#include "utility/routines/coroutine_extention.h"

#include <algorithm>

namespace korvath {

void LevelRewardsHyperCasualSkillView::OnBind() {
    _skillIconView->Bind(ViewModel().SkillIconViewModel);
    // The id is read at the click, not at binding, so the command carries the id that the model
    // holds by then.
    Wire(_unlockButton, [this] { ViewModel().Click.Execute(ViewModel().SkillId.Value()); });
}

void LevelRewardsHyperCasualSkillView::SetPreviewImage(const Sprite& sprite) const {
    // An empty sprite hides the whole object, so that a card without a picture shows no blank
    // image.
    _imagePreview->Object().SetActive(static_cast<bool>(sprite));
    _imagePreview->sprite = sprite;
}

void LevelRewardsHyperCasualSkillView::SetVideoClip(const VideoClip& clip) {
    _videoPreview->SetClip(clip);
    _videoPreview->isLooping = true;
    AutoPlay();
}

void LevelRewardsHyperCasualSkillView::SetUnlocked(bool isUnlocked) const {
    // True stands for a purchase made on this screen, hence the sound below. The button goes dead
    // so that the skill can't be bought a second time from this card.
    _unlockButton->interactable = !isUnlocked;
    _purchaseRoot->SetActive(!isUnlocked);
    _purchasedRoot->SetActive(isUnlocked);
    if (isUnlocked) {
        GlobalAudioPlayer::PlaySFX(_purchaseSound);
    }
}

void LevelRewardsHyperCasualSkillView::SetRenderTexture(
    const std::shared_ptr<Texture>& texture) const {
    // The player draws into the same texture that the raw image shows, so the two must change
    // together. Null leaves both as they are, which lets the player use a texture of its own.
    if (texture) {
        _videoPreview->targetTexture = _rawImage->texture = texture;
    }
}

void LevelRewardsHyperCasualSkillView::AutoPlay() {
    // Both OnEnable and SetVideoClip come here, so the preview starts over when the card appears
    // and when its clip changes. They share one handle, so that two routines don't drive the same
    // player and images.
    Restart(_autoPlay, AutoPlayVideo(_videoPreview, _rawImage, _imagePreview));
}

void LevelRewardsHyperCasualSkillsView::OnBind() {
    auto& model = ViewModel();
    Disposables += model.ClearSkills.Subscribe([this] { ClearSkills(); });
    // The model gets the scene objects themselves, so that code outside the view can find where
    // the two rewards stand on the screen.
    model.RewardTransform.SetValue(_missionRewardRoot);
    model.BonusRewardTransform.SetValue(_bonusCashRoot);
    _watchAdProcessingButton->Bind(model.WatchAdButton);
    Wire(_watchAdButton, model.WatchAd);
    for (const Handle<Button>& button : {_continueButton, _closeButton}) {
        Wire(button, [this] { ViewModel().Hide.Execute(); });
    }
}

void LevelRewardsHyperCasualSkillsView::OnEnable() {
    // The layout is redrawn first and the reward collected after it, so the command's handlers run
    // when the reward's place on the screen is up to date.
    StartRoutine(CoroutineExtention::WaitForEndOfFrameAndStart([this] {
        UIUtils::Redraw(*_layoutGroup);
        ViewModel().CollectMissionReward.Execute();
    }));
}

void LevelRewardsHyperCasualSkillsView::SetShowSkills(bool showSkills) const {
    _missionRewardRoot->SetActive(showSkills);
    _secondMissionRewardRoot->SetActive(!showSkills);
    _continueButton->Object().SetActive(!showSkills);
}

void LevelRewardsHyperCasualSkillsView::SetBonusRewardButtonActive(bool active) const {
    _arrow->SetActive(active);
    _bonusCashRoot->SetActive(active);
}

void LevelRewardsHyperCasualSkillsView::SetLevelReward(int cash) const {
    // Both labels are written whichever is visible, because SetShowSkills only swaps their roots
    // and sets no text. The layout is redrawn since a longer number, such as 1000 after 999, takes
    // more room.
    _missionReward->SetText(std::to_string(cash));
    _secondMissionReward->SetText(std::to_string(cash));
    UIUtils::Redraw(*_layoutGroup);
}

// A card whose skill id is already shown is ignored, even if it is another object. The texture is
// set before the view is made, so the view finds it in the model. The place is the number of cards
// shown so far: the first card asks for texture 0, the second for texture 1.
void LevelRewardsHyperCasualSkillsView::AddSkills(const Card& card) {
    if (FindShown(card) == _shown.end()) {
        card->RenderTexture.SetValue(RenderTextureAt(_shown.size()));
        _skills.Add(ComponentFactory(), *card, _contentParent);
        _shown.push_back(card);
    }
}

void LevelRewardsHyperCasualSkillsView::RemoveSkills(const Card& card) {
    if (const auto shown = FindShown(card); shown != _shown.end()) {
        // The view was made from the stored model, and the argument may be another object with the
        // same id, so the stored one is passed. It must go before the erase, which ends the
        // iterator and may free the model.
        _skills.Remove(**shown);
        _shown.erase(shown);
    }
}

void LevelRewardsHyperCasualSkillsView::ClearSkills() {
    // The views go first, while _shown still keeps their models alive. Both lists must be emptied:
    // an id left in _shown would make AddSkills turn that skill away.
    _skills.Clear();
    _shown.clear();
}

auto LevelRewardsHyperCasualSkillsView::FindShown(const Card& card) -> std::vector<Card>::iterator {
    // Cards are matched by skill id, not by pointer. The result is the end iterator if there is no
    // match, and it holds only until _shown next changes.
    return std::ranges::find(_shown, card->SkillId.Value(),
                             [](const Card& shown) { return shown->SkillId.Value(); });
}

std::shared_ptr<Texture> LevelRewardsHyperCasualSkillsView::RenderTextureAt(std::size_t place) {
    // The textures are made together at the first request and kept when the cards are cleared, so
    // later cards reuse them. With two sizes, places 0 and 1 get a texture and place 2 gets null.
    if (_skillRenderTextures.empty()) {
        for (const Vec2& size : _skillRenderTextureSizes) {
            _skillRenderTextures.push_back(std::make_shared<Texture>(
                ImageData::Blank(TruncateToInt(size.x), TruncateToInt(size.y))));
        }
    }
    return place < _skillRenderTextures.size() ? _skillRenderTextures[place] : nullptr;
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualSkillViewModel) {
    Bindings(type)
        .Data("SkillName", &Self::SkillName)
        .Data("Price", &Self::Price)
        .Data("SkillPreviewImage", &Self::SkillPreviewImage)
        .Data("RenderTexture", &Self::RenderTexture)
        .Data("SkillPreviewVideoClip", &Self::SkillPreviewVideoClip)
        .Data("IsUnlocked", &Self::IsUnlocked);
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualSkillView) {
    type.Field("skillIconView", &Self::_skillIconView)
        .Field("name", &Self::_name)
        .Field("unlockButton", &Self::_unlockButton)
        .Field("priceLabel", &Self::_priceLabel)
        .Field("videoPreview", &Self::_videoPreview)
        .Field("rawImage", &Self::_rawImage)
        .Field("imagePreview", &Self::_imagePreview)
        .Field("purchaseRoot", &Self::_purchaseRoot)
        .Field("purchasedRoot", &Self::_purchasedRoot)
        .Field("purchaseSound", &Self::_purchaseSound)
        .Setter("SkillName", [](Self& self, const std::string& key) { self._name->SetKey(key); })
        .Setter("Price",
                [](Self& self, int price) { self._priceLabel->SetText(std::to_string(price)); })
        .Setter("SkillPreviewImage", &Self::SetPreviewImage)
        .Setter("SkillPreviewVideoClip", &Self::SetVideoClip)
        .Setter("IsUnlocked", &Self::SetUnlocked)
        .Setter("RenderTexture", &Self::SetRenderTexture);
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualSkillsViewModel) {
    Bindings(type)
        .Data("LevelReward", &Self::LevelReward)
        .Data("ShowRewardMultiplier", &Self::ShowRewardMultiplier)
        .Data("ShowSkills", &Self::ShowSkills)
        .Data("Skills", &Self::Skills);
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualSkillsView) {
    type.Field("closeButton", &Self::_closeButton)
        .Field("watchAdButton", &Self::_watchAdButton)
        .Field("continueButton", &Self::_continueButton)
        .Field("watchAdProcessingButton", &Self::_watchAdProcessingButton)
        .Field("contentParent", &Self::_contentParent)
        .Field("missionReward", &Self::_missionReward)
        .Field("secondMissionReward", &Self::_secondMissionReward)
        .Field("missionRewardRoot", &Self::_missionRewardRoot)
        .Field("secondMissionRewardRoot", &Self::_secondMissionRewardRoot)
        .Field("arrow", &Self::_arrow)
        .Field("bonusCashRoot", &Self::_bonusCashRoot)
        .Field("skillRenderTextureSizes", &Self::_skillRenderTextureSizes)
        .Field("layoutGroup", &Self::_layoutGroup)
        .Setter("LevelReward", &Self::SetLevelReward)
        .Setter("ShowRewardMultiplier", &Self::SetBonusRewardButtonActive)
        .Setter("ShowSkills", &Self::SetShowSkills)
        .Method("AddSkills", &Self::AddSkills)
        .Method("RemoveSkills", &Self::RemoveSkills);
}

} // namespace korvath
