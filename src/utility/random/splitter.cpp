#include "utility/random/splitter.h"

#include "engine/reflection/describe.h"

#include <sstream>

#include <fmt/format.h>

namespace korvath {

KORVATH_DESCRIBE(Splitter) {
    type.Field("arr", &Self::arr);
}
KORVATH_DESCRIBE(ValueIntSplitter) {
    type.Field("values", &Self::values);
}
KORVATH_DESCRIBE(ValuesColorSplitter) {
    type.Field("values", &Self::values);
}
KORVATH_DESCRIBE(ValuesStringSplitter) {
    type.Field("values", &Self::values);
}

std::pair<float, float> Splitter::GetRange(int elementIndex) const {
    if (elementIndex < 0) {
        throw std::out_of_range("A splitter has no range before its first");
    }
    const auto index = static_cast<std::size_t>(elementIndex);
    if (arr.empty() || index > arr.size()) {
        return {0.0f, 0.0f};
    }
    return {index == 0 ? 0.0f : arr[index - 1], index == arr.size() ? 1.0f : arr[index]};
}

float Splitter::GetLength(int elementIndex) const {
    const auto [start, end] = GetRange(elementIndex);
    return end - start;
}

int Splitter::GetIndexOfChance(float chance) const {
    for (int index = 0; std::cmp_less_equal(index, arr.size()); ++index) {
        const auto [start, end] = GetRange(index);
        if (start <= chance && chance <= end) {
            return index;
        }
    }
    return 0;
}

void Splitter::UpdatePointValue(int index, float value) {
    if (!IndexOnRange(index)) {
        return;
    }
    arr[index] = Clamp01(value);
    for (int lower = index - 1; lower >= 0 && arr[lower] > arr[index]; --lower) {
        arr[lower] = arr[index];
    }
    for (int higher = index + 1; IndexOnRange(higher) && arr[higher] < arr[index]; ++higher) {
        arr[higher] = arr[index];
    }
}

std::string Splitter::SplitterValues() const {
    return fmt::to_string(fmt::join(arr, ":"));
}

void Splitter::SetSplitterValues(const std::string& text) {
    std::vector<float> points;
    std::istringstream parts(text + ":");
    for (std::string part; std::getline(parts, part, ':');) {
        points.push_back(std::stof(part));
    }
    UpdateSize(static_cast<int>(points.size()));
    arr = std::move(points);
}

void Splitter::ResizePoints(int newSize) {
    const int oldSize = static_cast<int>(arr.size());
    const float last = arr.empty() ? 0.0f : arr.back();
    arr.resize(std::max(newSize, 0));
    for (int index = oldSize; index < newSize; ++index) {
        const float share =
            static_cast<float>(index - oldSize + 1) / static_cast<float>(newSize - oldSize + 1);
        arr[index] = Lerp(last, 1.0f, share);
    }
}

} // namespace korvath
