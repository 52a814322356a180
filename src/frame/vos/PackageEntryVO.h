// One row of a coin or ticket package list of the server configuration.
#pragma once

#include <cstdint>
#include <string>

namespace frame::vos {

struct PackageEntryVO {
    double amount = 0;
    double price = 0;
    double noDiscountPrice = 0;
    // 100 x (noDiscountPrice - price) / noDiscountPrice, cut toward zero; 0
    // when that is no finite number.
    std::int32_t discount = 0;
    bool bestValue = false;
    bool goodValue = false;

    // tag "2" marks the best value, "1" a good value.
    static PackageEntryVO make(double amount, double price, double noDiscountPrice,
                               const std::string& tag);
    bool operator==(const PackageEntryVO&) const = default;
};

}  // namespace frame::vos
