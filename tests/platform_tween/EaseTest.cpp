/*
 * Checks the easing curves against a table of midpoints and against the symmetries between them.
 * The table drives the tests of end points and clamping, while the mirror tests compare curves
 * with one another and need no expected numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Ease.h"

using platform::tween::applyEase;
using platform::tween::Ease;

namespace {

// The name is there for failure messages, as an enum value would print as a bare number.
struct EaseCase {
    const char* name;
    Ease ease;
    double atHalf;
};

// The In and Out midpoints of a family add up to 1, for example -0.0876975 + 1.0876975 for Back,
// and the InOut curves pass through 0.5. Back and Elastic leave the range 0 to 1 on the way.
const EaseCase CASES[] = {
    {"Linear", Ease::Linear, 0.5},
    {"QuadIn", Ease::QuadIn, 0.25},
    {"QuadOut", Ease::QuadOut, 0.75},
    {"QuadInOut", Ease::QuadInOut, 0.5},
    {"CubicIn", Ease::CubicIn, 0.125},
    {"CubicOut", Ease::CubicOut, 0.875},
    {"CubicInOut", Ease::CubicInOut, 0.5},
    {"BackIn", Ease::BackIn, -0.0876975},
    {"BackOut", Ease::BackOut, 1.0876975},
    {"BackInOut", Ease::BackInOut, 0.5},
    {"ElasticIn", Ease::ElasticIn, -0.015625},
    {"ElasticOut", Ease::ElasticOut, 1.015625},
    {"ElasticInOut", Ease::ElasticInOut, 0.5},
    {"BounceIn", Ease::BounceIn, 0.234375},
    {"BounceOut", Ease::BounceOut, 0.765625},
    {"BounceInOut", Ease::BounceInOut, 0.5},
    {"SineIn", Ease::SineIn, 0.2928932},
    {"SineOut", Ease::SineOut, 0.7071068},
    {"SineInOut", Ease::SineInOut, 0.5},
    {"ExpoIn", Ease::ExpoIn, 0.03125},
    {"ExpoOut", Ease::ExpoOut, 0.96875},
    {"ExpoInOut", Ease::ExpoInOut, 0.5},
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidValue) {
    for (const EaseCase& c : CASES) {
        // The ends are compared exactly, so a tween lands on its end value without a rounding
        // error. The midpoint gets a tolerance because the table is rounded.
        EXPECT_EQ(applyEase(c.ease, 0.0), 0.0) << c.name << " at 0";
        EXPECT_EQ(applyEase(c.ease, 1.0), 1.0) << c.name << " at 1";
        EXPECT_NEAR(applyEase(c.ease, 0.5), c.atHalf, 1e-6) << c.name << " at 0.5";
    }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
    for (const EaseCase& c : CASES) {
        EXPECT_EQ(applyEase(c.ease, -0.5), 0.0) << c.name;
        EXPECT_EQ(applyEase(c.ease, 1.5), 1.0) << c.name;
    }
}

TEST(Ease, EachInCurveMirrorsItsOutCurve) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::QuadIn, Ease::QuadOut},     {Ease::CubicIn, Ease::CubicOut},
        {Ease::BackIn, Ease::BackOut},     {Ease::ElasticIn, Ease::ElasticOut},
        {Ease::BounceIn, Ease::BounceOut}, {Ease::SineIn, Ease::SineOut},
        {Ease::ExpoIn, Ease::ExpoOut},
    };
    for (auto [in, out] : pairs) {
        // Ten samples from 0.05 to 0.95. For QuadIn at 0.05 both sides give 0.0025, the right one
        // as 1 - 0.9975.
        for (double t = 0.05; t < 1.0; t += 0.1) {
            EXPECT_NEAR(applyEase(in, t), 1.0 - applyEase(out, 1.0 - t), 1e-9)
                << "curve " << int(in) << " at " << t;
        }
    }
}

TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle) {
    const Ease curves[] = {Ease::QuadInOut,   Ease::CubicInOut, Ease::BackInOut, Ease::ElasticInOut,
                           Ease::BounceInOut, Ease::SineInOut,  Ease::ExpoInOut};
    for (Ease ease : curves) {
        // Sampling the lower half is enough, because each sample is compared with its mirror image
        // in the upper half.
        for (double t = 0.05; t < 0.5; t += 0.1) {
            EXPECT_NEAR(applyEase(ease, t), 1.0 - applyEase(ease, 1.0 - t), 1e-9)
                << "curve " << int(ease) << " at " << t;
        }
    }
}
