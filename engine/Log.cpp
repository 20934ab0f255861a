/*
 * Sends each log line to stderr, if printing is on and the level is high enough, and to every
 * registered LogCapture. One process-wide mutex guards both the output and the capture list, while
 * each capture has its own mutex for its lines.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace eng {
namespace {
// Atomic because the setters change these without taking the log mutex.
std::atomic<int> printLevel{static_cast<int>(LogLevel::Info)};
std::atomic<bool> printing{true};

const char* levelTag(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

std::mutex& Log::mutex() {
    // Created on first use, so logging from another file's static initialiser works.
    static std::mutex m;
    return m;
}

std::vector<LogCapture*>& Log::captures() {
    static std::vector<LogCapture*> c;
    return c;
}

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex());
    if (printing && static_cast<int>(level) >= printLevel) {
        // The precision bounds the read, as a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", levelTag(level), static_cast<int>(text.size()), text.data());
    }
    // Captures receive lines that were filtered from stderr too.
    for (LogCapture* c : captures()) c->add(level, text);
}

void Log::setPrintLevel(LogLevel level) { printLevel = static_cast<int>(level); }
void Log::setPrinting(bool on) { printing = on; }

LogCapture::LogCapture() {
    std::lock_guard lock(Log::mutex());
    Log::captures().push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a write in progress, so no line reaches a capture that is already gone.
    std::lock_guard lock(Log::mutex());
    auto& c = Log::captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void LogCapture::add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace eng
