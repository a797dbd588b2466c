/*
 * Turns a strand into a list of points displaced by two waves at right angles to each other.
 * GenerateNoise picks the random part once and Shape, which is const, only reads it, so the same
 * data and placement give the same points until GenerateNoise runs again. Before the first
 * GenerateNoise the amplitude is zero and the points lie on the straight line.
 */
#include "presentation/web_strands/web_wave.h"

#include "engine/core/random.h"
#include "presentation/web_strands/math_web_data.h"

namespace korvath {
namespace {

// Bounds the work for a long strand: at 20 points a metre, 80 metres would ask for 1600 and get
// 1000, still spread over the whole way.
constexpr int MostPoints = 1000;

float GetFunctionValue(float halfWaves, bool isCosine) {
    return isCosine ? std::cos(Pi * halfWaves) : std::sin(Pi * halfWaves);
}

} // namespace

void WebWave::GenerateNoise(const MathWebData& data) {
    Random& random = Random::Cosmetic();
    _noise = random.Value();
    _verticalIsCosine = random.Value() >= 0.5f;
    _horizontalIsCosine = random.Value() >= 0.5f;
    _amplitude = random.Range(data.waveAmplitude.x, data.waveAmplitude.y);
}

void WebWave::Shape(const MathWebData& data, const Placement& placement,
                    std::vector<Vec3>& points) const {
    points.clear();
    if (IsZero(placement.end - placement.start)) {
        return;
    }
    const Vec3 direction = Normalized(placement.target - placement.start);
    // Level, and at right angles to `direction`. Neither axis is normalised, so both shorten with
    // the slope: a direction of (0.6, 0.8, 0) gives (0, 0, -0.6) and waves 0.6 times as high.
    const Vec3 horizontal(direction.z, 0.0f, -direction.x);
    const Vec3 vertical = Cross(direction, horizontal);
    const float length = Distance(placement.start, placement.target);
    const int count =
        std::min(TruncateToInt(static_cast<float>(data.pointsDensity) * length), MostPoints);
    if (count < 2) {
        return;
    }
    // Spaced from the start, so the last point lies one spacing short of the end.
    for (int index = 0; index < count; ++index) {
        const float along = static_cast<float>(index) / static_cast<float>(count);
        const Vec3 point = Lerp(placement.start, placement.end, along);
        const float halfWave = data.waveFrequency * data.waveFrequencyFadeFactor.Evaluate(along);
        // A zero half wave must not become a divisor. Phase 0 then leaves a sine wave flat and
        // holds a cosine wave at its full height.
        const float phase =
            halfWave == 0.0f ? 0.0f : (Distance(point, placement.target) + _noise) / halfWave;
        const Vec3 offset = vertical * data.verticalAmplitudeFadeFactor.Evaluate(along) *
                                GetFunctionValue(phase, _verticalIsCosine) +
                            horizontal * data.horizontalAmplitudeFadeFactor.Evaluate(along) *
                                GetFunctionValue(phase, _horizontalIsCosine);
        points.push_back(point + offset * placement.fade * _amplitude);
    }
}

Vec3 StopShortOf(Vec3 start, Vec3 target, float distance) {
    // Walks back from the target: with 5 between the two, a distance of 2 gives the point 3 from
    // the start, and 8 gives the start itself.
    return MoveTowards(target, start, distance);
}

} // namespace korvath
