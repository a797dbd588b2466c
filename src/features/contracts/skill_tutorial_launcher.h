#pragma once

namespace korvath {

/// How a level begins and ends the lessons on the hero's skills.
class ISkillTutorialLauncher {
public:
    virtual ~ISkillTutorialLauncher() = default;
    /// Does nothing when the feature is switched off, or every lesson has been completed.
    virtual void StartIfUnfinished() = 0;
    /// May come without a start.
    virtual void Stop() = 0;
};

} // namespace korvath
