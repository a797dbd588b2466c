/*
 * Turns shapes and path text into contours of points, and measures how far a point lies from them.
 * Curves are cut into short straight edges as a shape is made, so SignedDistance has just one kind
 * of edge to handle. Circles, rounded corners and arcs share AppendArc, and a star is a regular
 * polygon with every second corner pulled in. Path text goes through a parser that eats it from
 * the front while a pen keeps the current position.
 */
#include "outline.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace korvath::asset_builder::pictures {
namespace {

using glm::vec2;

constexpr float DegreesPerSegment = 5.0f;
constexpr int CurveSegments = 16;

// Angle 0 gives (0, -1), which is up because y grows downwards, and 90 gives (1, 0).
vec2 Direction(float angle) {
    return {std::sin(glm::radians(angle)), -std::cos(glm::radians(angle))};
}

// Adds both ends, so a quarter turn makes 18 segments and 19 points. Equal angles give two equal
// points, since at least one segment keeps `step / segments` from dividing by zero.
void AppendArc(Contour& contour, vec2 centre, vec2 radii, float fromAngle, float toAngle) {
    const float segments =
        std::max(std::ceil(std::abs(toAngle - fromAngle) / DegreesPerSegment), 1.0f);
    for (float step = 0.0f; step <= segments; ++step) {
        contour.points.push_back(centre +
                                 radii * Direction(std::lerp(fromAngle, toAngle, step / segments)));
    }
}

class PathParser {
public:
    explicit PathParser(std::string_view data) : _rest(data) {}

    Outline Parse() {
        char command = 0;
        while (SkipSeparators()) {
            if (std::isalpha(static_cast<unsigned char>(_rest.front()))) {
                command = _rest.front();
                // A number in place of a letter repeats the last command. After M it means a line,
                // so "M0 0 10 0" reads as "M0 0 L10 0".
                _rest.remove_prefix(1);
            } else if (command == 'M' || command == 'm') {
                command = command == 'M' ? 'L' : 'l';
            } else if (command == 'Z' || command == 'z') {
                throw std::invalid_argument("a command must follow Z");
            }
            Run(command);
        }
        return _outline;
    }

private:
    void Run(char command) {
        // Taken once, before any point is read, so all controls of a small-letter curve count from
        // the curve's start.
        const vec2 origin = std::islower(command) ? _pen : vec2(0.0f);
        const int kind = std::toupper(command);
        if (kind == 'M') {
            _outline.push_back({.closed = false});
        } else if (_outline.empty()) {
            throw std::invalid_argument("a path must begin with M");
        }
        switch (kind) {
        case 'M':
        case 'L':
            return LineTo(origin + Point());
        case 'H':
            return LineTo({origin.x + Number(), _pen.y});
        case 'V':
            return LineTo({_pen.x, origin.y + Number()});
        case 'Q':
            // Braces evaluate their parts from left to right, which keeps the points in the order
            // of the text. Arguments of an ordinary call would not promise that.
            return CurveThrough({_pen, origin + Point(), origin + Point()});
        case 'C':
            return CurveThrough({_pen, origin + Point(), origin + Point(), origin + Point()});
        case 'Z':
            _outline.back().closed = true;
            // The pen returns to the start, so a following "m" counts from there.
            _pen = _outline.back().points.front();
            return;
        default:
            throw std::invalid_argument(std::string("unknown path command ") + command);
        }
    }

    void LineTo(vec2 point) {
        _outline.back().points.push_back(point);
        _pen = point;
    }

    void CurveThrough(const std::vector<vec2>& controls) {
        // Begins at 1 because the curve's start, the pen, is in the contour already.
        for (int step = 1; step <= CurveSegments; ++step) {
            std::vector<vec2> points = controls;
            // Mixes neighbours and drops the last until one point is left, for three or four
            // controls alike. Halfway along (0,0), (10,0), (10,10) this gives (5,0), (10,5) and
            // then (7.5,2.5).
            for (; points.size() > 1; points.pop_back()) {
                for (std::size_t index = 0; index + 1 < points.size(); ++index) {
                    points[index] = glm::mix(points[index], points[index + 1],
                                             static_cast<float>(step) / CurveSegments);
                }
            }
            LineTo(points.front());
        }
    }

    /// False at the end of the data.
    bool SkipSeparators() {
        _rest.remove_prefix(std::min(_rest.find_first_not_of(" ,"), _rest.size()));
        return !_rest.empty();
    }

    float Number() {
        // `from_chars` skips no blanks itself. It stops at the first character that cannot belong
        // to the number, so "10-5" yields 10 and then -5.
        SkipSeparators();
        float number = 0.0f;
        const auto [end, error] =
            std::from_chars(_rest.data(), _rest.data() + _rest.size(), number);
        if (error != std::errc()) {
            throw std::invalid_argument("a path command lacks a number");
        }
        _rest.remove_prefix(end - _rest.data());
        return number;
    }

    vec2 Point() { return {Number(), Number()}; }

    std::string_view _rest;
    Outline _outline;
    vec2 _pen{0.0f};
};

} // namespace

Outline RoundedRectangle(vec2 corner, vec2 size, float radius) {
    // Corners may not overlap: a 20 by 10 rectangle with radius 8 gets 5.
    radius = std::min({radius, size.x / 2.0f, size.y / 2.0f});
    const vec2 low = corner + radius;
    const vec2 high = corner + size - radius;
    Contour contour;
    float angle = 0.0f;
    // Clockwise from the top right, to match the growing angle. Radius 0 leaves two equal points
    // at each corner.
    for (vec2 centre : {vec2(high.x, low.y), high, vec2(low.x, high.y), low}) {
        AppendArc(contour, centre, vec2(radius), angle, radius > 0.0f ? angle + 90.0f : angle);
        angle += 90.0f;
    }
    return {contour};
}

Outline Ellipse(vec2 centre, vec2 radii) {
    Contour contour;
    AppendArc(contour, centre, radii, 0.0f, 360.0f);
    return {contour};
}

Outline Arc(vec2 centre, float radius, float fromAngle, float toAngle) {
    Contour contour{.closed = false};
    AppendArc(contour, centre, vec2(radius), fromAngle, toAngle);
    return {contour};
}

Outline Star(vec2 centre, float outerRadius, float innerRadius, int tips) {
    Outline outline = RegularPolygon(centre, outerRadius, tips * 2);
    std::vector<vec2>& points = outline.front().points;
    for (std::size_t index = 1; index < points.size(); index += 2) {
        // Even corners stay outside, the first at the top. Radii 10 and 4 put odd ones at 0.4 of
        // the way from the centre.
        points[index] = glm::mix(centre, points[index], innerRadius / outerRadius);
    }
    return outline;
}

Outline RegularPolygon(vec2 centre, float radius, int corners) {
    Contour contour;
    for (int corner = 0; corner < corners; ++corner) {
        const float angle = 360.0f * static_cast<float>(corner) / static_cast<float>(corners);
        contour.points.push_back(centre + radius * Direction(angle));
    }
    return {contour};
}

Outline ParsePath(std::string_view data) {
    return PathParser(data).Parse();
}

float SignedDistance(const Outline& outline, vec2 point, bool filled) {
    float nearestSquared = std::numeric_limits<float>::max();
    bool inside = false;
    for (const Contour& contour : outline) {
        const std::size_t count = contour.points.size();
        // Filling also counts the edge that joins an open contour's ends, while a stroke leaves it
        // out.
        const std::size_t edges = contour.closed || filled ? count : count - 1;
        for (std::size_t index = 0; index < edges; ++index) {
            const vec2 from = contour.points[index];
            const vec2 to = contour.points[index + 1 < count ? index + 1 : 0];
            const vec2 edge = to - from;
            const vec2 offset = point - from;
            // The place along the edge nearest the point, 0 at `from` and 1 at `to`. The lower
            // limit lets edges without length through, as repeated points make them.
            const float along = glm::dot(offset, edge) / std::max(glm::dot(edge, edge), 1e-12f);
            const vec2 gap = offset - edge * std::clamp(along, 0.0f, 1.0f);
            nearestSquared = std::min(nearestSquared, glm::dot(gap, gap));
            // Counts edges crossed to the right of the point; an odd number means inside.
            // Comparing both ends with the same `>` counts a shared corner once where the contour
            // passes through, and rules out `edge.y` being 0 before the division.
            if ((from.y > point.y) != (to.y > point.y) && offset.x < edge.x * offset.y / edge.y) {
                inside = !inside;
            }
        }
    }
    return std::sqrt(nearestSquared) * (filled && inside ? -1.0f : 1.0f);
}

} // namespace korvath::asset_builder::pictures
