#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// The game's stored settings: a typed key-value store kept in one JSON file.
// Changes stay in memory until flush(), which the engine calls at the end of each
// frame and on pause and quit, so a burst of writes costs one file write.
// Used from the game thread only.
class Settings {
public:
    // An empty path keeps the store in memory only. An existing file is loaded now;
    // a corrupt one is moved aside to "<file>.corrupt" and the store starts empty.
    explicit Settings(std::filesystem::path file);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // A missing key, or one stored with another type, reads as the default.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    // A set replaces the key whatever type it had. A non-finite float is refused
    // (logged) so it never reaches the file.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    bool has(std::string_view key) const;

    // Asks for a write at the next flush.
    void save();

    // Writes the file when something changed since the last successful write.
    // Returns false when the write failed; the store then stays dirty and the next
    // flush tries again.
    bool flush();

    bool dirty() const { return dirty_; }
    int fileWrites() const { return fileWrites_; }
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    bool parse(const std::string& text, std::string& problem);
    void moveAside(const std::string& problem);
    bool write();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool writeFailing_ = false;  // the last write failed and was logged
    int fileWrites_ = 0;
};

} // namespace eng
