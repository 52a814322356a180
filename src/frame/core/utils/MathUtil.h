// The framework's numeric helpers: angles, clamping and rounding, polar
// coordinates, random draws from the general random source, and hex text.
// The game module has a MathUtil of its own with other rules
// (frame::korvessa::utils::MathUtil).
#pragma once

#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/Point.h"
#include "platform/gpu/Rectangle.h"

namespace frame::core::utils {

using platform::gpu::Point;
using platform::gpu::Rectangle;

class MathUtil {
public:
    static constexpr double TWO_PI = 2 * std::numbers::pi;
    static constexpr std::string_view ROUND_FLOOR = "floor";
    static constexpr std::string_view ROUND_CEIL = "ceil";
    static constexpr std::string_view ROUND_ROUND = "round";
    static constexpr std::string_view HEX_DIGITS = "0123456789abcdef";

    // A length r and an angle q in degrees.
    struct Polar {
        double r = 0;
        double q = 0;
    };

    static int signum(double x);
    // sum / length; not-a-number for an empty list.
    static double average(const std::vector<double>& list);
    static double sum(const std::vector<double>& list);
    // 0 for 0 or not-a-number.
    static double radiansToDegrees(double x);
    static double degreesToRadians(double x);
    // Into (-pi, pi].
    static double unwrapRadian(double x);
    static double unwrapDegrees(double x);
    static double clampNumber(double value, double min = 0, double max = 1);
    // Any mode other than "floor", "ceil" and "round" returns value unchanged.
    static double roundNumber(double value, int decimals = 2, std::string_view mode = ROUND_FLOOR);
    static double length(double x, double y);
    // The one-argument arctangent: the quadrant of the point is lost.
    static Polar toPolar(const Point& point);
    static Point toCartesian(const Polar& polar);

    // An integer from min to max, both included.
    static int randomInt(int min, int max);
    // A real in [min, max).
    static double randomNumber(double min, double max);
    // The margin applies to the left and top only.
    static Point randomPositionRectangle(const Rectangle& rect, double margin = 0);
    static Point randomPositionCircle(const Point& centre, double radius, bool fill = false,
                                      double angleMin = 0, double angleMax = 360);
    // Without t a fresh draw decides the fraction.
    static Point randomPositionLine(const Point& p1, const Point& p2,
                                    std::optional<double> t = std::nullopt);
    static bool flipCoin(double chance = 0.5);

    // 8 lower-case hex digits, high nibble first in each byte; the bytes run
    // from the least significant unless bigEndian.
    static std::string toHex(std::uint32_t value, bool bigEndian = false);
};

}  // namespace frame::core::utils
