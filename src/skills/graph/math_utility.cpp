/*
 * Does arithmetic, comparison and truncation on floats for skill graphs without throwing; an
 * operator outside its enum gives num1 or true.
 */
#include "skills/graph/math_utility.h"

#include "engine/reflection/describe.h"

#include <cmath>
#include <limits>

namespace korvath {

KORVATH_ENUM(MathOperator, Set, Add, Multiply, Subtract, Divide);
KORVATH_ENUM(LogicOperator, Equal, NotEqual, More, Less, MoreOrEqual, LessOrEqual);

namespace MathUtility {

float Operation(float num1, float num2, MathOperator action) {
    switch (action) {
    case MathOperator::Set:
        return num2;
    case MathOperator::Add:
        return num1 + num2;
    case MathOperator::Multiply:
        return num1 * num2;
    case MathOperator::Subtract:
        return num1 - num2;
    case MathOperator::Divide:
        // Nothing special is done for zero: in IEEE floats 1 / 0 is infinity and 0 / 0 is not a
        // number, which Truncate turns into the lowest integer and 0.
        return num1 / num2;
    }
    return num1;
}

bool Compare(float num1, float num2, LogicOperator action) {
    switch (action) {
    case LogicOperator::Equal:
        return num1 == num2;
    case LogicOperator::NotEqual:
        return num1 != num2;
    case LogicOperator::More:
        return num1 > num2;
    case LogicOperator::Less:
        return num1 < num2;
    case LogicOperator::MoreOrEqual:
        return num1 >= num2;
    case LogicOperator::LessOrEqual:
        return num1 <= num2;
    }
    return true;
}

int Truncate(float number) {
    constexpr int Lowest = std::numeric_limits<int>::min();
    if (std::isnan(number)) {
        return 0;
    }
    // Converting a float that does not fit into an int is undefined in C++, so the range is tested
    // first. The limit is 2147483648, which a float holds exactly, unlike the highest int: -2.7
    // gives -2, and 3e9 gives -2147483648.
    return std::abs(number) < -static_cast<float>(Lowest) ? static_cast<int>(number) : Lowest;
}

} // namespace MathUtility

} // namespace korvath
