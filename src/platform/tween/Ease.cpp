/*
 * Maps linear progress to eased progress for each Ease curve. applyEase clamps its input, returns
 * the two ends directly and computes the rest by formula, with bounceOut serving the three bounce
 * curves. The code keeps no state, so equal input gives equal output. Back and elastic curves
 * leave the range 0 to 1 on the way, so callers must accept such values.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::tween {
namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double PI = std::numbers::pi;

// Four parabolas of equal steepness, each shifted to its own low point. They meet at 1: at t = 1 /
// 2.75 the first gives 7.5625 / 7.5625 = 1, and the second starts there, dips to 0.75 at 1.5 /
// 2.75 and returns to 1.
double bounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return n * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

}  // namespace

double applyEase(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The end points are exact for every curve: the formulas of elastic and
    // expo only approach them.
    if (t == 0.0 || t == 1.0) {
        return t;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2.0 - t);
        case Ease::QuadInOut: {
            // The second half mirrors the first: t = 0.25 gives 0.125, and t = 0.75 gives u = 0.5
            // and 1 - 0.125 = 0.875. CubicInOut works the same way.
            const double u = -2.0 * t + 2.0;
            return t < 0.5 ? 2.0 * t * t : 1.0 - u * u / 2.0;
        }
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut: {
            const double u = 1.0 - t;
            return 1.0 - u * u * u;
        }
        case Ease::CubicInOut: {
            const double u = -2.0 * t + 2.0;
            return t < 0.5 ? 4.0 * t * t * t : 1.0 - u * u * u / 2.0;
        }
        case Ease::BackIn: {
            constexpr double s = BACK_OVERSHOOT;
            // Negative while t is below s / (s + 1), about 0.63: at t = 0.5 the result is about
            // -0.088, a pull back before moving forward.
            return t * t * ((s + 1.0) * t - s);
        }
        case Ease::BackOut: {
            constexpr double s = BACK_OVERSHOOT;
            const double u = t - 1.0;
            return 1.0 + u * u * ((s + 1.0) * u + s);
        }
        case Ease::BackInOut: {
            constexpr double s = BACK_OVERSHOOT * 1.525;
            if (t < 0.5) {
                const double u = 2.0 * t;
                return u * u * ((s + 1.0) * u - s) / 2.0;
            }
            const double u = 2.0 * t - 2.0;
            // Both halves reach 0.5 in the middle whatever s is, because s cancels out at u = 1
            // and u = -1.
            return (u * u * ((s + 1.0) * u + s) + 2.0) / 2.0;
        }
        case Ease::ElasticIn: {
            constexpr double c = 2.0 * PI / 3.0;
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * c);
        }
        case Ease::ElasticOut: {
            constexpr double c = 2.0 * PI / 3.0;
            return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * c) + 1.0;
        }
        case Ease::ElasticInOut: {
            constexpr double c = 2.0 * PI / 4.5;
            // At t = 0.5 the sine is -1 and both powers are 1, so either branch gives 0.5 and the
            // halves join.
            const double s = std::sin((20.0 * t - 11.125) * c);
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0
                           : std::pow(2.0, -20.0 * t + 10.0) * s / 2.0 + 1.0;
        }
        case Ease::BounceIn:
            // BounceOut turned round in both time and value, so the small bounces come first.
            return 1.0 - bounceOut(1.0 - t);
        case Ease::BounceOut:
            return bounceOut(t);
        case Ease::BounceInOut:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // bounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5 ? (1.0 - bounceOut(1.0 - 2.0 * t)) / 2.0
                           : (1.0 + bounceOut(2.0 * t - 1.0)) / 2.0;
        case Ease::SineIn:
            return 1.0 - std::cos(t * PI / 2.0);
        case Ease::SineOut:
            return std::sin(t * PI / 2.0);
        case Ease::SineInOut:
            return -(std::cos(PI * t) - 1.0) / 2.0;
        case Ease::ExpoIn:
            // Just above t = 0 this is about 2^-10, or 0.001, not 0; the early return above
            // supplies the exact end.
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::ExpoOut:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::ExpoInOut:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                           : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    }
    // Reached by a value that matches no case, which is then treated as linear.
    return t;
}

}  // namespace platform::tween
