/*
 * Builds a package row from its prices and tag, deriving the discount percentage and the two value
 * marks.
 */
#include "frame/vos/PackageEntryVO.h"

#include <cmath>

#include "frame/vos/Int32.h"

namespace frame::vos {

PackageEntryVO PackageEntryVO::make(double amount, double price, double noDiscountPrice,
                                    const std::string& tag) {
    PackageEntryVO entry;
    entry.amount = amount;
    entry.price = price;
    entry.noDiscountPrice = noDiscountPrice;
    const double discount = 100.0 * (noDiscountPrice - price) / noDiscountPrice;
    // A price of 2 against 3 gives 33.3, stored as 33; a zero noDiscountPrice gives 0.
    entry.discount = std::isfinite(discount) ? toInt32(discount) : 0;
    entry.bestValue = tag == "2";
    entry.goodValue = tag == "1";
    return entry;
}

}  // namespace frame::vos
