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
    // "Error: " and the message, then one line per frame of the stack where
    // the error surfaced, when the platform can walk its stack; a C++
    // exception keeps no trace of where it was thrown.
    std::string stackTrace;
};

using UncaughtErrorHandler = std::function<void(const UncaughtError&)>;

// Described where the error is caught, so the trace shows the callback's caller.
UncaughtError describeError(std::exception_ptr error);

// Logs "Uncaught Error: " and the message; the loop's handler until another is set.
void logUncaughtError(const UncaughtError& error);

}  // namespace platform::runtime
