#pragma once

#include "engine/core/color.h"
#include "engine/core/random.h"

#include <string>
#include <utility>
#include <vector>

namespace korvath {

/// Cuts the interval from 0 to 1 into consecutive ranges: n points make n + 1 of them.
class Splitter {
public:
    virtual ~Splitter() = default;

    /// Start and end. (0, 0) beyond the last range or with no points; a negative index throws.
    std::pair<float, float> GetRange(int elementIndex) const;
    float GetLength(int elementIndex) const;
    /// The first range that holds `chance`, ends included; 0 when none does.
    int GetIndexOfChance(float chance) const;

    bool IndexOnRange(int index) const { return index >= 0 && std::cmp_less(index, arr.size()); }
    /// Moves one point, and with it any that it passes.
    void UpdatePointValue(int index, float value);
    /// Sets the number of points. New ones divide the last range evenly.
    virtual void UpdateSize(int newSize) = 0;

    /// The points as text, separated by ":".
    std::string SplitterValues() const;
    void SetSplitterValues(const std::string& text);

    std::vector<float> arr{0.0f}; ///< The points, in rising order.

protected:
    void ResizePoints(int newSize);
};

/// A value for each range: a table of weighted choices. To make one for another type, derive a
/// class and describe its field "values".
template <class T>
class ValuesSplitter : public Splitter {
public:
    T GetValueOfChance(float chance) const { return values.at(GetIndexOfChance(chance)); }
    T GetRandomValue() const { return GetValueOfChance(Random::Shared().Value()); }

    void UpdateSize(int newSize) override {
        if (arr.empty()) {
            values.clear();
        }
        ResizePoints(newSize);
        values.resize(arr.size() + 1);
    }

    std::vector<T> values = std::vector<T>(1);
};

class ValueIntSplitter final : public ValuesSplitter<int> {};
class ValuesColorSplitter final : public ValuesSplitter<Color> {};
class ValuesStringSplitter final : public ValuesSplitter<std::string> {};

} // namespace korvath
