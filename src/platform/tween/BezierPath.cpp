/*
 * Turns a list of points into cubic bezier pieces and finds the position on them for a given
 * progress. begin builds the pieces from the start and points_, first storing each piece's length
 * in endsAt and then turning these lengths into cumulative shares of the whole. pointAt uses the
 * shares to pick a piece and evaluates it, so begin must run first, and again after reverse.
 */
#include "platform/tween/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::tween {
namespace {

PathPoint lerp(PathPoint a, PathPoint b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

PathPoint midpoint(PathPoint a, PathPoint b) {
    return lerp(a, b, 0.5);
}

double distance(PathPoint a, PathPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

BezierPath::BezierPath(PathKind kind, std::vector<PathPoint> points, std::string xProperty,
                       std::string yProperty)
    : kind_(kind),
      points_(std::move(points)),
      xProperty_(std::move(xProperty)),
      yProperty_(std::move(yProperty)) {}

void BezierPath::addCubic(PathPoint p0, PathPoint c1, PathPoint c2, PathPoint p1) {
    // The share of time a piece gets is its control polygon's length, so the
    // speed along the path stays roughly even from piece to piece.
    double length = distance(p0, c1) + distance(c1, c2) + distance(c2, p1);
    segments_.push_back(Segment{p0, c1, c2, p1, length});
}

void BezierPath::addQuadratic(PathPoint p0, PathPoint control, PathPoint p1) {
    // The same curve written as a cubic: each inner control lies two thirds of the way from an end
    // to the quadratic control. With 0, 3 and 6 the controls become 2 and 4.
    addCubic(p0, lerp(p0, control, 2.0 / 3.0), lerp(p1, control, 2.0 / 3.0), p1);
}

void BezierPath::begin(PathPoint start) {
    start_ = start;
    segments_.clear();
    std::vector<PathPoint> all;
    all.reserve(points_.size() + 1);
    all.push_back(start);
    all.insert(all.end(), points_.begin(), points_.end());
    const size_t n = all.size();
    // With no points to go to there are no pieces, and pointAt keeps returning the start.
    if (n == 1) {
        return;
    }
    if (kind_ == PathKind::Through) {
        // Catmull-Rom through every point, as cubic pieces; the ends repeat
        // their neighbour so the curve starts and stops along its chord.
        for (size_t i = 0; i + 1 < n; ++i) {
            PathPoint before = all[i == 0 ? 0 : i - 1];
            PathPoint from = all[i];
            PathPoint to = all[i + 1];
            PathPoint after = all[std::min(i + 2, n - 1)];
            // The two controls around a shared point lie on one line at equal distances, so pieces
            // join without a kink. For x = 0, 6, 18 the first piece ends with control 3 and the
            // second starts with control 9, both 3 away from 6.
            PathPoint c1{from.x + (to.x - before.x) / 6.0, from.y + (to.y - before.y) / 6.0};
            PathPoint c2{to.x - (after.x - from.x) / 6.0, to.y - (after.y - from.y) / 6.0};
            addCubic(from, c1, c2, to);
        }
    } else if (n == 2) {
        addCubic(all[0], all[0], all[1], all[1]);
    } else if (n == 3) {
        addQuadratic(all[0], all[1], all[2]);
    } else if (n == 4) {
        addCubic(all[0], all[1], all[2], all[3]);
    } else {
        // Controls are all[1] .. all[n - 2]; the pieces meet halfway between
        // two neighbouring controls.
        PathPoint from = all[0];
        for (size_t i = 1; i + 1 < n; ++i) {
            // Five points make three pieces, ending at the middle of 1 and 2, the middle of 2 and
            // 3, and point 4.
            PathPoint to = (i + 2 < n) ? midpoint(all[i], all[i + 1]) : all[n - 1];
            addQuadratic(from, all[i], to);
            from = to;
        }
    }
    double total = 0;
    for (const Segment& s : segments_) {
        total += s.endsAt;
    }
    double sum = 0;
    for (size_t i = 0; i < segments_.size(); ++i) {
        sum += segments_[i].endsAt;
        // Lengths 30 and 10 become 0.75 and 1.0. When all points coincide the total is 0 and the
        // pieces share the time equally.
        segments_[i].endsAt = total > 0 ? sum / total : double(i + 1) / double(segments_.size());
    }
    // Rounding could leave the last share slightly off 1, so it is set exactly.
    segments_.back().endsAt = 1.0;
}

PathPoint BezierPath::pointAt(double t) const {
    if (segments_.empty()) {
        return start_;
    }
    t = std::clamp(t, 0.0, 1.0);
    size_t i = 0;
    while (i + 1 < segments_.size() && t > segments_[i].endsAt) {
        ++i;
    }
    const Segment& s = segments_[i];
    const double begins = i == 0 ? 0.0 : segments_[i - 1].endsAt;
    const double span = s.endsAt - begins;
    // With shares 0.75 and 1.0, t = 0.9 falls in the second piece at u = 0.15 / 0.25 = 0.6. A
    // piece without any share gives its end point instead of a division by zero.
    const double u = span > 0 ? (t - begins) / span : 1.0;
    const double v = 1.0 - u;
    const double a = v * v * v;
    const double b = 3.0 * v * v * u;
    const double c = 3.0 * v * u * u;
    const double d = u * u * u;
    return {a * s.p0.x + b * s.c1.x + c * s.c2.x + d * s.p1.x,
            a * s.p0.y + b * s.c1.y + c * s.c2.y + d * s.p1.y};
}

PathPoint BezierPath::reverse(PathPoint start) {
    if (points_.empty()) {
        return start;
    }
    std::vector<PathPoint> all;
    all.push_back(start);
    all.insert(all.end(), points_.begin(), points_.end());
    std::reverse(all.begin(), all.end());
    PathPoint newStart = all.front();
    // From start S and points A, B, C this returns C and keeps B, A, S. segments_ still holds the
    // old direction until begin runs with the new start.
    points_.assign(all.begin() + 1, all.end());
    return newStart;
}

}  // namespace platform::tween
