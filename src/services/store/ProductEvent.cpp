/*
 * Builds the store's event and reduces two fields of its record to text, so listeners need not
 * care whether an id or code came as a string or a number.
 */
#include "services/store/ProductEvent.h"

#include <cmath>

namespace services::store {

namespace {

// A missing key, a record that is not an object, or a value of another type such as a boolean
// gives an empty text.
std::string textOf(const nlohmann::json& record, const char* key) {
    if (!record.is_object()) {
        return {};
    }
    auto found = record.find(key);
    if (found == record.end()) {
        return {};
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_number_integer()) {
        return found->dump();
    }
    if (found->is_number_float()) {
        double value = found->get<double>();
        // Whole floats lose their fraction, so 12.0 becomes "12" while 12.5 keeps its JSON text.
        // The bound keeps the cast within long long.
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
            return std::to_string(static_cast<long long>(value));
        }
        return found->dump();
    }
    return {};
}

}  // namespace

ProductEvent::ProductEvent(std::string type, const nlohmann::json& data)
    : Event(std::move(type), data, {}, platform::mvc::Bubbles::No),
      productId(textOf(data, "productId")),
      failureCode(textOf(data, "failureCode")) {}

}  // namespace services::store
