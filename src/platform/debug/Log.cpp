/*
 * Routes each log line to up to three outputs: a sink, stderr and a file. Their settings sit in
 * one shared state that the static Log methods read and change. LogCapture borrows the sink slot
 * for its lifetime and puts the earlier sink back afterwards.
 */
#include "platform/debug/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace platform::debug {
namespace {

struct LogState {
    Level minimum = Level::Debug;
    bool toStderr = true;
    LogSink sink;
    std::unique_ptr<std::ofstream> file;
};

LogState& state() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState s;
    return s;
}

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::write(Level level, std::string_view module, std::string_view message) {
    LogState& s = state();
    // The sink comes before the level check and so receives lines below the minimum too. It gets
    // owned strings, which it may keep after the caller's views expire.
    if (s.sink) {
        s.sink(LogLine{level, std::string(module), std::string(message)});
    }
    if (level < s.minimum) {
        return;
    }
    if (s.toStderr && (!s.sink || level >= Level::Warn)) {
        // A string_view need not end in a null character, so the lengths are passed explicitly.
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(module.size()),
                     module.data(), static_cast<int>(message.size()), message.data());
    }
    if (s.file && s.file->good()) {
        *s.file << '[' << levelName(level) << "] " << module << ": " << message << '\n';
        // Flushed per line so that the last lines are not left in the buffer if the program
        // crashes.
        s.file->flush();
    }
}

void Log::setMinimumLevel(Level level) {
    state().minimum = level;
}

void Log::setFile(const std::string& path) {
    LogState& s = state();
    // Closes the old file before opening the next, which allows reopening the same path; append
    // mode keeps its contents.
    s.file.reset();
    if (!path.empty()) {
        s.file = std::make_unique<std::ofstream>(path, std::ios::app);
    }
}

LogSink Log::setSink(LogSink sink) {
    LogSink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void Log::setStderr(bool enabled) {
    state().toStderr = enabled;
}

LogCapture::LogCapture() {
    // The sink captures this, which is why the class cannot be copied. Nested captures must end in
    // reverse order, and the outer one receives nothing while the inner one lives.
    previous_ = Log::setSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const LogLine& line : lines_) {
        if (line.message.find(fragment) != std::string::npos ||
            line.module.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::count(Level level) const {
    size_t n = 0;
    for (const LogLine& line : lines_) {
        if (line.level == level) {
            ++n;
        }
    }
    return n;
}

}  // namespace platform::debug
