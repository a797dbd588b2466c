#pragma once

#include <string>
#include <vector>

namespace korvath {

class ContentLibrary;

/// Numbers in the units' content that cannot change how an enemy plays, each as a warning that
/// names the file and the field:
/// - an attack's cooldown that has always run out before its enemy may start another turn. Between
///   two turns an enemy waits at least its attackInterval, and, where its group has a single
///   token, the token's tokenCooldown; then attackDelay before it strikes. The shortest of these
///   gaps under every brain is the pace that such a cooldown falls under. Only an enemy whose tree
///   allows one attack a turn is judged, and only a turn that a hit cuts short is not covered;
/// - the cooldown numbers of an entry of a unit's skill list, which nothing reads: a skill's
///   cooldown is its model's.
std::vector<std::string> FindIneffectiveEnemyNumbers(ContentLibrary& library);

} // namespace korvath
