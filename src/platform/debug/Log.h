// Debug console: one log line per call, written to stderr and, when set, to a
// log file. Tests install a sink to read what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::debug {

enum class Level { Debug, Info, Warn, Error };

struct LogLine {
    Level level;
    std::string module;
    std::string message;
};

using LogSink = std::function<void(const LogLine&)>;

class Log {
public:
    static void write(Level level, std::string_view module, std::string_view message);
    static void debug(std::string_view module, std::string_view message) {
        write(Level::Debug, module, message);
    }
    static void info(std::string_view module, std::string_view message) {
        write(Level::Info, module, message);
    }
    static void warn(std::string_view module, std::string_view message) {
        write(Level::Warn, module, message);
    }
    static void error(std::string_view module, std::string_view message) {
        write(Level::Error, module, message);
    }

    // Lines below this level are dropped; Debug by default, Warn on stderr
    // while a sink is installed so test output stays readable.
    static void setMinimumLevel(Level level);
    // Appends every line to this file; an empty path closes it.
    static void setFile(const std::string& path);
    // Replaces the sink (empty to remove); returns the previous one.
    static LogSink setSink(LogSink sink);
    static void setStderr(bool enabled);
};

// Collects every line logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    size_t count(Level level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    LogSink previous_;
};

}  // namespace platform::debug
