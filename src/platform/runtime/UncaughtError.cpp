/*
 * Turns a caught exception into a message and a stack trace, and logs the message alone. The error
 * must not be null, since it is rethrown to learn its type.
 */
#include "platform/runtime/UncaughtError.h"

#include <cstdlib>
#include <memory>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define PLATFORM_HAS_BACKTRACE 1
#endif

#include "platform/debug/Log.h"

namespace platform::runtime {

namespace {

constexpr int MAX_FRAMES = 32;

std::string stackTraceOf(const std::string& message) {
    std::string trace = "Error: " + message;
#ifdef PLATFORM_HAS_BACKTRACE
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    // The names come in one allocated block, so a single free releases them all. If it is null,
    // the trace is just the message.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count),
                                                       &std::free);
    // The first frame is this function's own.
    for (int i = 1; names && i < count; ++i) {
        trace += "\n\tat ";
        trace += names.get()[i];
    }
#endif
    return trace;
}

}  // namespace

UncaughtError describeError(std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to read.
        message = "unknown exception";
    }
    return {error, message, stackTraceOf(message)};
}

void logUncaughtError(const UncaughtError& error) {
    debug::Log::error("runtime", "Uncaught Error: " + error.message);
}

}  // namespace platform::runtime
