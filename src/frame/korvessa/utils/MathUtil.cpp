/*
 * Scales draws from the shared core random source to a range and converts percentages and angles.
 */
#include "frame/korvessa/utils/MathUtil.h"

#include <cmath>
#include <numbers>

#include "frame/core/utils/RandomSource.h"

namespace frame::korvessa::utils {

double MathUtil::random(double min, double max, Integer integer) {
    const double u = core::utils::RandomSource::general().next();
    if (integer == Integer::Yes) {
        // The + 1 lets floor reach max: with min 1 and max 6, a draw of 0.99 gives floor(5.94) + 1
        // = 6.
        return std::floor(u * (max + 1 - min)) + min;
    }
    return u * (max + 1 - min) + min;
}

int MathUtil::randomInt(int min, int max) {
    return static_cast<int>(random(min, max, Integer::Yes));
}

double MathUtil::percentOf(double whole, double part) {
    return part * 100 / whole;
}

double MathUtil::radiansToDegrees(double x) {
    return x * (180 / std::numbers::pi);
}

double MathUtil::degreesToRadians(double x) {
    return x * (std::numbers::pi / 180);
}

}  // namespace frame::korvessa::utils
