// An exception that escaped a callback run by the main loop (poll source,
// timer, frame listener, tween callback). The loop hands it to one handler
// and goes on.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace platform::runtime {

struct UncaughtError {
    std::exception_ptr error;
    std::string message;  // what() of a std::exception, else "unknown exception"
};

using UncaughtErrorHandler = std::function<void(const UncaughtError&)>;

UncaughtError describeError(std::exception_ptr error);

// Logs "Uncaught Error: " and the message; the loop's handler until another is set.
void logUncaughtError(const UncaughtError& error);

}  // namespace platform::runtime
