// The game module's numeric helpers. Its random draw includes both ends for
// integers and reaches max + 1 for reals, unlike the framework's
// frame::core::utils::MathUtil.
#pragma once

namespace frame::korvessa::utils {

enum class Integer { No, Yes };

class MathUtil {
public:
    // Integer: from min to max, both included. Real: in [min, max + 1).
    static double random(double min, double max, Integer integer = Integer::Yes);
    static int randomInt(int min, int max);
    static double percentOf(double whole, double part);
    static double radiansToDegrees(double x);
    static double degreesToRadians(double x);
};

}  // namespace frame::korvessa::utils
