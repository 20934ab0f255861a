#pragma once
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Debug lines are not printed unless asked for; captures always see them.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Process-wide log. Lines go to stderr (stdout is kept for summary lines) and to
// every attached capture. Safe to call from any thread.
class Log {
public:
    static void write(LogLevel level, std::string_view text);
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    template <typename... Args>
    static void debug(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void warning(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void error(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lines below this level are not printed to stderr (captures still see them).
    static void setPrintLevel(LogLevel level);
    static void setPrinting(bool on);

private:
    friend class LogCapture;
    static std::mutex& mutex();
    static std::vector<class LogCapture*>& captures();
};

// Records every line written while it exists; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // True when some line contains the text.
    bool contains(std::string_view text) const;
    // Number of lines containing the text.
    int count(std::string_view text) const;
    void clear();

private:
    friend class Log;
    void add(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace eng
