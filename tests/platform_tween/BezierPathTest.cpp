/*
 * Checks curve paths built from points, where begin supplies the start and pointAt maps 0 to 1
 * along the path. Control points pull the curve, while a Through path has to touch the points it
 * is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/BezierPath.h"

using platform::tween::BezierPath;
using platform::tween::PathKind;
using platform::tween::PathPoint;

namespace {

// Samples 4001 evenly spaced parameters and keeps the smallest distance. The result can be
// slightly above the true one, so callers allow half a unit.
double nearestApproach(const BezierPath& path, PathPoint point) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= 4000; ++i) {
        PathPoint p = path.pointAt(i / 4000.0);
        best = std::min(best, std::hypot(p.x - point.x, p.y - point.y));
    }
    return best;
}

}  // namespace

TEST(BezierPath, OneControlPointMakesAQuadraticCurve) {
    BezierPath path(PathKind::Control, {{50, 100}, {100, 0}});
    path.begin({0, 0});
    PathPoint mid = path.pointAt(0.5);
    EXPECT_NEAR(mid.x, 50, 1e-9);
    EXPECT_NEAR(mid.y, 50, 1e-9);  // (1-t)^2 p0 + 2t(1-t) c + t^2 p1
    EXPECT_EQ(path.pointAt(0), (PathPoint{0, 0}));
    EXPECT_EQ(path.pointAt(1), (PathPoint{100, 0}));
}

TEST(BezierPath, TwoControlPointsMakeACubicCurve) {
    BezierPath path(PathKind::Control, {{0, 100}, {100, 100}, {100, 0}});
    path.begin({0, 0});
    // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8, so y is 37.5 + 37.5 = 75.
    PathPoint mid = path.pointAt(0.5);
    EXPECT_NEAR(mid.x, 50, 1e-9);
    EXPECT_NEAR(mid.y, 75, 1e-9);
}

TEST(BezierPath, ThroughPathPassesThroughEveryPoint) {
    const PathPoint points[] = {{100, -40}, {180, 60}, {260, 0}, {300, 200}};
    BezierPath path(PathKind::Through, {std::begin(points), std::end(points)});
    path.begin({0, 0});
    for (PathPoint p : points) {
        EXPECT_LT(nearestApproach(path, p), 0.5) << "misses (" << p.x << ", " << p.y << ")";
    }
    EXPECT_EQ(path.pointAt(1.0), (PathPoint{300, 200}));
}

TEST(BezierPath, ReversedPathEndsAtTheFormerStart) {
    BezierPath path(PathKind::Through, {{50, 80}, {100, 0}});
    // reverse takes the old start and returns the old last point, which must then be passed to
    // begin.
    PathPoint newStart = path.reverse({0, 0});
    EXPECT_EQ(newStart, (PathPoint{100, 0}));
    path.begin(newStart);
    EXPECT_EQ(path.pointAt(1.0), (PathPoint{0, 0}));
    EXPECT_LT(nearestApproach(path, {50, 80}), 0.5);
}

TEST(BezierPath, PathWithoutPointsStaysAtItsStart) {
    BezierPath path(PathKind::Control, {});
    path.begin({7, 9});
    EXPECT_EQ(path.pointAt(0.5), (PathPoint{7, 9}));
}
