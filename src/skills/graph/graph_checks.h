#pragma once

namespace korvath {

class SkillContext;

/// Throws, naming the node, for a graph that could not run: one without exactly one start node,
/// with an undeclared or mistyped variable, or with a loop that never waits.
void CheckSkillGraph(const SkillContext& graph);

} // namespace korvath
