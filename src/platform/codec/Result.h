// The outcome of decoding outside input: a value, or the reason there is none.
// Decoders return it instead of throwing, so bad input never unwinds a caller.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform::codec {

template <typename T>
class Result {
public:
    static Result success(T value) {
        Result result;
        result.value_ = std::move(value);
        return result;
    }
    static Result failure(std::string error) {
        Result result;
        result.error_ = std::move(error);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only meaningful when ok().
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    Result() = default;

    std::optional<T> value_;
    std::string error_;
};

}  // namespace platform::codec
