#pragma once

// The easing curves tweens use, as pure functions of normalised time. Every curve maps t in [0, 1]
// to a progress with f(0) = 0 and f(1) = 1 exactly; in between a curve may leave [0, 1] (the Back
// curves overshoot, Flash swings back and forth). Time outside [0, 1] is clamped, NaN reads as 0.
//
// `Ease::Default` is OutQuad: a tween on which SetEase is never called uses it, and game code relies
// on that ("the tween library's default ease").

#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    // Back: goes past the end (Out) or first backs away from the start (In) by an amount the
    // overshoot sets; 1.70158 by default, which overshoots by about 10 %. 0 gives a plain cubic.
    InBack,
    OutBack,
    InOutBack,
    // Flash: swings between start and end several times and stops on the end. The overshoot is
    // the number of swings (start to end, end to start, ...), rounded to the nearest whole number
    // and raised by one if even, so the last swing always arrives at the end; 1 or less is a single
    // swing. Each swing is a sine in-out. The period, in [-1, 1], shapes the swings back: 0 returns
    // all the way to the start every time; towards 1 the returns stop ever shorter of the start as
    // time goes on (the flashes fade out); towards -1 the early returns are shallow and the late
    // ones deep (the flashes grow). With the default overshoot 1.70158 it swings 3 times.
    Flash,

    Default = OutQuad,
};

// The Back curves' usual overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress of `ease` at normalised time `t` (see above for `overshoot` and `period`; curves that
// take neither ignore them).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

// The name as written in code ("InOutSine"), for logs and test messages.
std::string_view EaseName(Ease ease);

// The punch curve: an oscillation about 0 that starts and ends at exactly 0, in units of the punch.
// `t` in [0, 1] (the eased time of the tween); `vibrato` (at least 1) oscillations fill the time;
// `elasticity` in [0, 1] (clamped) says how far each swing goes to the opposite side.
//
// Each oscillation is an outward half-sine lobe (towards the punch) followed by a return lobe
// (away from it). The outward lobe takes 1 / (1 + elasticity) of the oscillation and the return
// lobe the rest, so with elasticity 0 there is no return lobe at all: the value bumps out towards
// the punch and back `vibrato` times and never crosses to the other side. A lobe's height is the
// decay envelope 1 - s at the time s its lobe begins, times the elasticity for a return lobe: the
// first swing reaches the full punch and the swings shrink linearly towards nothing at the end.
//   vibrato 1, elasticity 0:  one swell to the full punch and back over the whole time;
//   vibrato 1, elasticity 1:  out to the punch over the first half, to minus half of it over the
//                             second half;
//   vibrato 7, elasticity 0:  seven bumps on the punch side of heights 1, 6/7, ..., 1/7.
float PunchCurve(float t, int vibrato, float elasticity);

} // namespace engine
