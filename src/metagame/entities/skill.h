#pragma once

#include "metagame/core/skill_combo_item_data.h"
#include "metagame/state/character_state.h"
#include "metagame/state/has_state.h"

namespace korvath {

class IPrice;
class ISkillConfiguration;

/// A skill of a character's tree: a view of its record and its configuration. Copies share the
/// record, and keep it alive. One that the configuration hides since it was got still reads its
/// configured levels, prices and pictures.
class Skill final : public IHasState<SkillState> {
public:
    Skill(std::shared_ptr<SkillState> state, const ISkillConfiguration& skillConfiguration);

    const SkillId& Id() const { return _state->Id; }
    const ReactiveProperty<int>& Level() const { return _state->Level; }
    bool IsObtained() const { return Level().Value() > 0; }
    bool HasMaxLevel() const;
    /// At level 0, the price of obtaining it; zero at the highest level.
    const IPrice& LevelUpPrice() const;

    std::string LocalizedNameKey() const;
    std::string LocalizedDescriptionKey() const;
    SpriteAssetId IconId() const;
    SpriteAssetId PreviewIconId() const;
    VideoClipAssetId VideoClipId() const;
    const std::vector<SkillComboItemData>& ComboSequence() const;

    bool CanLevelUp() const { return !HasMaxLevel(); }
    /// Throws InvalidOperationError at the highest level.
    void LevelUp() const;
    /// Never lowers it.
    void RaiseLevelTo(int level) const;

    bool Equals(const Skill& other) const { return Id() == other.Id(); }
    SkillState& State() const override { return *_state; }
    const std::shared_ptr<SkillState>& SharedState() const { return _state; }

private:
    std::shared_ptr<SkillState> _state;
    const ISkillConfiguration* _configuration;
};

/// A skill as a tree shows it.
struct SkillSlot {
    korvath::Skill Skill;
    bool IsUnlocked = false; ///< Whether the skills above it are obtained.
};

} // namespace korvath
