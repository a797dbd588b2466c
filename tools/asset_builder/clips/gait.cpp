/*
 * Lays a walk or run over a pose that already has its worked-out forms, since it moves FootInClip,
 * ArmDirection and ArmLength rather than the numbers an animator writes. Gait::Apply turns the
 * time into a phase for each foot, half a cycle apart, and FootfallAt gives that foot's offset and
 * pitch. Arms, hips and spine follow the same cycle, so the end of the clip meets its start.
 */
#include "gait.h"

namespace korvath::asset_builder {
namespace {

using namespace control;

struct Footfall {
    float ahead = 0.0f;
    float height = 0.0f;
    float pitch = 0.0f;
};

/// `phase` is 0 as the foot lands. `cycleLength` is the distance covered in two steps.
Footfall FootfallAt(const Gait& gait, float phase, float cycleLength) {
    const float pushOffPitch = 35.0f + 20.0f * gait.kick;
    const float landingPitch = -14.0f * (1.0f - gait.kick);
    // The ground covered during one contact. At 1.5 m/s, a cycle of 1 s and a contact of 0.55 this
    // is 0.825 m, which the foot crosses from 0.4125 ahead to 0.4125 behind in 0.55 s, again 1.5
    // m/s.
    const float step = cycleLength * gait.contact;
    if (phase < gait.contact) {
        const float share = phase / gait.contact;
        const float heelRise = InverseLerp(0.5f, 1.0f, share);
        return {step * (0.5f - share), 0.0f,
                pushOffPitch * heelRise * heelRise +
                    landingPitch * (1.0f - InverseLerp(0.0f, 0.25f, share))};
    }
    const float share = (phase - gait.contact) / (1.0f - gait.contact);
    const float rest = 1.0f - share;
    // The foot leaves and meets the ground still moving backwards.
    const float overshoot = 0.7f * (cycleLength - step) * share * rest * (share - rest);
    // A kick of 1 moves the top of the arc from the middle of the swing to about 0.31 of it.
    // Rounding can take the sine just below 0, where the power would give NaN, hence the absolute
    // value.
    const float wave = std::abs(std::sin(Pi * (share + 0.9f * gait.kick * share * rest)));
    const float arc = std::pow(wave, 0.65f + 0.35f * gait.kick); // A walker lifts a foot at once.
    // A runner's knee drives the foot forwards and up before it comes down.
    const float drive = gait.kick * gait.lift * 9.5f * share * share * share * rest;
    return {SmoothStep(-0.5f * step, 0.5f * step, share) + overshoot + 0.12f * drive,
            gait.lift * arc + 0.5f * drive,
            SmoothStep(pushOffPitch, landingPitch, share) + 65.0f * gait.kick * arc * rest};
}

} // namespace

Gait Gait::Read(Words& words, bool mirrored) {
    Gait gait;
    gait.speed = words.Number("speed", gait.speed);
    gait.heading = words.Number("heading", gait.heading);
    // Keeps both the contact and the swing longer than nothing, since FootfallAt divides by each.
    gait.contact = Clamp(words.Number("contact", gait.contact), 0.05f, 0.95f);
    gait.lift = words.Number("lift", gait.lift);
    gait.kick = words.Number("kick", gait.kick);
    gait.bounce = words.Number("bounce", gait.bounce);
    gait.twist = words.Number("twist", gait.twist);
    if (const auto swing = words.Text("swing")) {
        gait.swing = words.ToPair(*swing);
    }
    if (mirrored) {
        gait.heading = -gait.heading;
        std::swap(gait.swing.x, gait.swing.y);
    }
    return gait;
}

void Gait::Apply(Controls& pose, float time, float duration) const {
    const float cycle = time / duration;
    const Vec3 direction = Euler(0.0f, heading, 0.0f) * axis::Forward;
    // 1 when the left foot is furthest in front.
    const float leftLeads = -std::sin(2.0f * Pi * cycle) * (direction.z < -0.5f ? -1.0f : 1.0f);
    for (const Side side : {Left, Right}) {
        // At time 0 the left foot is halfway through its contact, right under the body.
        const float phase = Repeat(cycle + 0.5f * contact + (side == Left ? 0.0f : 0.5f), 1.0f);
        const Footfall foot = FootfallAt(*this, phase, speed * duration);
        pose.SetVector(Of(side, FootInClip), pose.Vector(Of(side, FootInClip)) +
                                                 direction * foot.ahead + axis::Up * foot.height);
        // Sideways and backward steps keep 0.35 of the foot's roll.
        pose[Of(side, FootAngles)] += foot.pitch * std::max(direction.z, 0.35f);

        const float armPitch = swing[side] * (side == Left ? leftLeads : -leftLeads);
        pose.SetVector(Of(side, ArmDirection),
                       Euler(armPitch, 0.0f, 0.0f) * pose.Vector(Of(side, ArmDirection)));
        pose[Of(side, ArmLength)] *= 1.0f + 0.004f * kick * armPitch;
    }
    // Twice the frequency of the steps' cycle, so the hips dip over each foot in turn.
    pose[Hips + 1] -= bounce * std::cos(4.0f * Pi * cycle);
    pose[Hips] -= 0.03f * contact * std::cos(2.0f * Pi * cycle);
    pose[Body + 1] += twist * leftLeads;
    // Outweighs the turn of the hips: for a twist of 6 the spine turns 13.8 the other way, leaving
    // the chest about 7.8 against the hips.
    pose[Spine + 1] -= 2.3f * twist * leftLeads;
    pose[Wind] += speed / 7.0f;
}

} // namespace korvath::asset_builder
