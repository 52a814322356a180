// Easing curves: each maps normalised time in [0, 1] to progress, with 0 at 0
// and 1 at 1 (back and elastic overshoot in between). Tweens wrap their time
// with one of these; nothing here knows about clocks or targets.
#pragma once

namespace platform::tween {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
};

// The ease every tween uses unless it names another.
inline constexpr Ease DEFAULT_EASE = Ease::QuadOut;

// Progress at time t; t outside [0, 1] is clamped.
double applyEase(Ease ease, double t);

}  // namespace platform::tween
