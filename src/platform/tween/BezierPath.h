// A curved path for a tween of two properties (x and y unless named
// otherwise). The tween's start position is the first point; the points given
// here follow it and the last one is where the path ends. The path is either a
// smooth curve through every point, or a bezier curve whose inner points are
// control points (one: quadratic, two: cubic, more: a chain of quadratic
// pieces joined at the midpoints of their control points).
#pragma once

#include <string>
#include <vector>

namespace platform::tween {

struct PathPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PathPoint&) const = default;
};

enum class PathKind { Through, Control };

class BezierPath {
public:
    BezierPath(PathKind kind, std::vector<PathPoint> points, std::string xProperty = "x",
               std::string yProperty = "y");

    PathKind kind() const { return kind_; }
    const std::vector<PathPoint>& points() const { return points_; }
    const std::string& xProperty() const { return xProperty_; }
    const std::string& yProperty() const { return yProperty_; }

    // Fixes the start; pointAt is valid afterwards.
    void begin(PathPoint start);
    // The point at progress t in [0, 1]: the start at 0, the last point at 1.
    PathPoint pointAt(double t) const;

    // The same path walked the other way: from the last point back to start.
    // Returns the path's new start (the old last point) and rewrites this path.
    PathPoint reverse(PathPoint start);

private:
    struct Segment {
        PathPoint p0, c1, c2, p1;
        double endsAt;  // cumulative share of the whole path in [0, 1]
    };

    void addCubic(PathPoint p0, PathPoint c1, PathPoint c2, PathPoint p1);
    void addQuadratic(PathPoint p0, PathPoint control, PathPoint p1);

    PathKind kind_;
    std::vector<PathPoint> points_;
    std::string xProperty_;
    std::string yProperty_;
    std::vector<Segment> segments_;
    PathPoint start_;
};

}  // namespace platform::tween
