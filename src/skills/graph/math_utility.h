#pragma once

namespace korvath {

enum class MathOperator { Set, Add, Multiply, Subtract, Divide };
enum class LogicOperator { Equal, NotEqual, More, Less, MoreOrEqual, LessOrEqual };

/// The arithmetic of skill graphs, which is all in 32-bit floats.
namespace MathUtility {

float Operation(float num1, float num2, MathOperator action);
bool Compare(float num1, float num2, LogicOperator action);
/// Towards zero. Not a number gives 0, and what does not fit gives the lowest integer.
int Truncate(float number);

} // namespace MathUtility

} // namespace korvath
