/*
 * Provides angle, rounding, polar, random and hex helpers without keeping state of its own; the
 * random ones draw from the shared general source, so each call advances it. Calculations run in
 * double, and points are narrowed to float only when they are built.
 */
#include "frame/core/utils/MathUtil.h"

#include <cmath>
#include <limits>

#include "frame/core/utils/RandomSource.h"

namespace frame::core::utils {

namespace {
constexpr double PI = std::numbers::pi;

Point point(double x, double y) {
    return Point{static_cast<float>(x), static_cast<float>(y)};
}

// fmod keeps the sign of x and leaves a result smaller than one full turn, so a single correction
// is enough. In degrees, 270 becomes -90, -270 becomes 90 and 540 becomes 180.
double unwrap(double x, double full, double half) {
    double result = std::fmod(x, full);
    if (result > half) {
        result -= full;
    } else if (result < -half) {
        result += full;
    }
    return result;
}
}  // namespace

// Not-a-number fails both comparisons and gives 0.
int MathUtil::signum(double x) {
    if (x > 0) {
        return 1;
    }
    if (x < 0) {
        return -1;
    }
    return 0;
}

double MathUtil::average(const std::vector<double>& list) {
    if (list.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return sum(list) / static_cast<double>(list.size());
}

double MathUtil::sum(const std::vector<double>& list) {
    double total = 0;
    for (double value : list) {
        total += value;
    }
    return total;
}

double MathUtil::radiansToDegrees(double x) {
    if (x == 0 || std::isnan(x)) {
        return 0;
    }
    return x * 180 / PI;
}

double MathUtil::degreesToRadians(double x) {
    if (x == 0 || std::isnan(x)) {
        return 0;
    }
    return x * PI / 180;
}

double MathUtil::unwrapRadian(double x) {
    return unwrap(x, TWO_PI, PI);
}

double MathUtil::unwrapDegrees(double x) {
    return unwrap(x, 360, 180);
}

// The lower bound is tested first, so it wins if min exceeds max. Not-a-number passes through
// unchanged.
double MathUtil::clampNumber(double value, double min, double max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

// Scales, rounds to a whole number and scales back: 1.239 with two decimals and "floor" goes
// through 123.9 and 123 to 1.23.
double MathUtil::roundNumber(double value, int decimals, std::string_view mode) {
    const double factor = std::pow(10.0, decimals);
    if (mode == ROUND_FLOOR) {
        return std::floor(value * factor) / factor;
    }
    if (mode == ROUND_CEIL) {
        return std::ceil(value * factor) / factor;
    }
    if (mode == ROUND_ROUND) {
        // Halves go up, as the runtime's rounding does.
        return std::floor(value * factor + 0.5) / factor;
    }
    return value;
}

double MathUtil::length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// With x = 0 and a positive y the quotient is infinite and q is 90. At the origin 0/0 is
// not-a-number, which radiansToDegrees turns into 0.
MathUtil::Polar MathUtil::toPolar(const Point& point) {
    return Polar{length(point.x, point.y),
                 radiansToDegrees(std::atan(static_cast<double>(point.y) / point.x))};
}

Point MathUtil::toCartesian(const Polar& polar) {
    const double q = degreesToRadians(polar.q);
    return point(polar.r * std::cos(q), polar.r * std::sin(q));
}

int MathUtil::randomInt(int min, int max) {
    const double u = RandomSource::general().next();
    // The 1 is added in double, so a max at the top of the int range does not overflow. For 1 to
    // 3, a draw of 0.5 gives floor(2.5) = 2.
    return static_cast<int>(std::floor(u * (static_cast<double>(max) + 1 - min) + min));
}

double MathUtil::randomNumber(double min, double max) {
    return RandomSource::general().next() * (max - min) + min;
}

Point MathUtil::randomPositionRectangle(const Rectangle& rect, double margin) {
    const double x = rect.x + margin + RandomSource::general().next() * (rect.width - margin);
    const double y = rect.y + margin + RandomSource::general().next() * (rect.height - margin);
    return point(x, y);
}

Point MathUtil::randomPositionCircle(const Point& centre, double radius, bool fill, double angleMin,
                                     double angleMax) {
    const double angle = degreesToRadians(randomNumber(angleMin, angleMax));
    // The distance is drawn evenly along the radius, so filled circles are denser near the centre.
    const double distance = fill ? RandomSource::general().next() * radius : radius;
    return point(centre.x + distance * std::cos(angle), centre.y + distance * std::sin(angle));
}

Point MathUtil::randomPositionLine(const Point& p1, const Point& p2, std::optional<double> t) {
    // The draw comes before the test for equal points, so the source advances even when both ends
    // coincide. A given t is not clamped, and 2 lands beyond p2.
    const double fraction = t ? *t : RandomSource::general().next();
    if (p1 == p2) {
        return p1;
    }
    return point(p1.x + (p2.x - p1.x) * fraction, p1.y + (p2.y - p1.y) * fraction);
}

bool MathUtil::flipCoin(double chance) {
    return RandomSource::general().next() <= chance;
}

// 0x12345678 becomes "78563412", or "12345678" with bigEndian.
std::string MathUtil::toHex(std::uint32_t value, bool bigEndian) {
    std::string text;
    text.reserve(8);
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? (3 - i) * 8 : i * 8;
        const unsigned byte = (value >> shift) & 0xffu;
        text += HEX_DIGITS[byte >> 4];
        text += HEX_DIGITS[byte & 0x0fu];
    }
    return text;
}

}  // namespace frame::core::utils
