#include "platform/runtime/UncaughtError.h"

#include "platform/debug/Log.h"

namespace platform::runtime {

UncaughtError describeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return {error, e.what()};
    } catch (...) {
        return {error, "unknown exception"};
    }
}

void logUncaughtError(const UncaughtError& error) {
    debug::Log::error("runtime", "Uncaught Error: " + error.message);
}

}  // namespace platform::runtime
