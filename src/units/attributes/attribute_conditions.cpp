/*
 * Turns text such as "A|B&!C" into a tree of condition objects. One recursive descent parser
 * serves both unit and damage attributes through its template parameter. Each level handles one
 * operator and calls the next, tighter one, and all of them consume the same remaining text. The
 * descriptions at the end register the condition types' fields and hand the two parse functions to
 * their reference types.
 */
#include "units/attributes/attribute_conditions.h"

#include "units/attributes/describe_condition.h"

#include <cctype>
#include <fmt/format.h>

namespace korvath {
namespace {

/// Reads names joined by "&" and "|", with "!" before a name and brackets for grouping.
template <class Flag>
class ExpressionParser {
public:
    using Ref = ConditionRef<IConditionOver<Flag>>;

    // Both are views, so the caller's text must stay alive during parsing. The full text is kept
    // for error messages while the other shrinks.
    explicit ExpressionParser(std::string_view text) : _text(text), _rest(text) {}

    Ref Parse() {
        Ref result = Alternatives();
        SkipBlanks();
        // Leftover text is an error: "A B" stops after A and is reported as malformed at "B".
        Require(_rest.empty());
        return result;
    }

private:
    // "|" binds loosest. "A|B&!C" gives two alternatives: A, and the pair of B with C excluded.
    Ref Alternatives() {
        auto any = std::make_shared<AnyAttributeCondition<Flag>>();
        do {
            any->OrConditions.push_back(Requirements());
        } while (Take('|'));
        // A lone alternative is returned as it is, without a wrapper around it.
        return any->OrConditions.size() == 1 ? any->OrConditions.front() : Ref{any};
    }

    Ref Requirements() {
        auto all = std::make_shared<AllAttributesCondition<Flag>>();
        do {
            all->AndConditions.push_back(Term());
        } while (Take('&'));
        return all->AndConditions.size() == 1 ? all->AndConditions.front() : Ref{all};
    }

    // A bracketed group restarts at the loosest level. "!" applies to a name only, so "!(A)" finds
    // an empty name and throws.
    Ref Term() {
        if (Take('(')) {
            Ref inner = Alternatives();
            Require(Take(')'));
            return inner;
        }
        auto single = std::make_shared<SingleAttributeCondition<Flag>>();
        if (Take('!')) {
            single->Operator = AttributeConditionOperator::Excluded;
        }
        SkipBlanks();
        // With no delimiter left, the search yields npos and the name is all the remaining text.
        const std::string_view name = _rest.substr(0, _rest.find_first_of(" &|!()"));
        // Catches an empty expression and a dangling operator, as in "A&".
        Require(!name.empty());
        _rest.remove_prefix(name.size());
        single->Attribute = Flag::Named(name);
        return {single};
    }

    // When only spaces or nothing remains, the search returns npos, which min cuts down to the
    // length. A tab is not skipped and would become part of a name.
    void SkipBlanks() { _rest.remove_prefix(std::min(_rest.find_first_not_of(' '), _rest.size())); }

    // Leading spaces are consumed even when the symbol does not match.
    bool Take(char symbol) {
        SkipBlanks();
        const bool found = _rest.starts_with(symbol);
        _rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    void Require(bool holds) const {
        if (!holds) {
            throw std::invalid_argument(
                fmt::format("The condition \"{}\" is malformed at \"{}\"", _text, _rest));
        }
    }

    std::string_view _text;
    std::string_view _rest;
};

} // namespace

AttributeConditionRef ParseAttributeCondition(std::string_view expression) {
    return ExpressionParser<UnitAttribute>(expression).Parse();
}

DamageConditionRef ParseDamageCondition(std::string_view expression) {
    return ExpressionParser<DamageAttribute>(expression).Parse();
}

KORVATH_DESCRIBE(AttributeConditionRef) {
    DescribeConditionRef(type, &ParseAttributeCondition);
}

KORVATH_DESCRIBE(AttributesCondition) {
    type.Field("Attribute", &Self::Attribute).Field("Operator", &Self::Operator);
}

KORVATH_DESCRIBE(AttributesAndCondition) {
    type.Field("AndConditions", &Self::AndConditions);
}

KORVATH_DESCRIBE(AttributesOrCondition) {
    type.Field("OrConditions", &Self::OrConditions);
}

KORVATH_DESCRIBE(DamageConditionRef) {
    DescribeConditionRef(type, &ParseDamageCondition);
}

KORVATH_DESCRIBE(DamageAttributeCondition) {
    type.Field("Attribute", &Self::Attribute).Field("Operator", &Self::Operator);
}

KORVATH_DESCRIBE(DamageAttributesAndCondition) {
    type.Field("AndConditions", &Self::AndConditions);
}

KORVATH_DESCRIBE(DamageAttributesOrCondition) {
    type.Field("OrConditions", &Self::OrConditions);
}

KORVATH_DESCRIBE(CalculatedUnitAttributeCondition) {
    type.Field("attribute", &Self::Attribute).Field("Condition", &Self::Condition);
}

KORVATH_DESCRIBE(UnitAttributesList) {
    type.Field("attributes", &Self::attributes);
}

KORVATH_DESCRIBE(DamageAttributesList) {
    type.Field("attributes", &Self::attributes);
}

} // namespace korvath
