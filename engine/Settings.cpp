/*
 * Keeps typed key-value settings in memory and mirrors them to a versioned JSON file. Construction
 * loads the file, and one that cannot be read or parsed is moved aside, leaving the store empty so
 * that callers get their defaults. Setters change only the map and raise dirty_; the disk is
 * touched when flush finds that flag up. A failed write leaves the flag up, so the next flush
 * tries again. An empty path gives a store that lives in memory only.
 */
#include "engine/Settings.h"

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int fileVersion = 1;


// On failure problem holds a phrase that ends up in brackets in the log line of moveAside. Folders
// are checked for first because on some systems a stream opens one without complaint and fails
// only on reading.
bool readWholeFile(const fs::path& file, std::string& text, std::string& problem) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        problem = "it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open it";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem = "cannot read it";
        return false;
    }
    return true;
}

// The unsigned case must come first, because is_number_integer is also true for unsigned numbers.
// Read as signed, 18446744073709551615 would turn into -1 and pass the range check. A number with
// a fraction or exponent, such as 3.0, is refused.
bool readIntValue(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool readFloatValue(const Json& value, float& out) {
    if (!value.is_number()) return false;
    double v = value.get<double>();
    // Written as a negated comparison so that NaN fails too. 1e39 is refused as beyond float's
    // range, while a whole number such as 3 is accepted and becomes 3.0.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

// The type is stored beside the value so that loading restores the same variant alternative; a
// bare 2 would not tell an int from a float.
Json toJson(int value) { return {{"type", "int"}, {"value", value}}; }
// Written as a double: every float is exactly a double, and doubles print with enough
// digits to read back to the same bits.
Json toJson(float value) { return {{"type", "float"}, {"value", static_cast<double>(value)}}; }
Json toJson(const std::string& value) { return {{"type", "string"}, {"value", value}}; }

} // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) load();
}

// Getters never convert: a key set with setFloat gives def here, just as a missing key does.
int Settings::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float Settings::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string Settings::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

void Settings::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void Settings::setFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity, so such a value would be written as null, and the next load
    // would then reject the whole file. The key keeps its earlier value.
    if (!std::isfinite(value)) {
        Log::error("Settings: refusing non-finite value {} for key '{}'", value, key);
        return;
    }
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void Settings::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    dirty_ = true;
}

void Settings::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Raised even when the key was absent, so the next flush writes the file either way.
    dirty_ = true;
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

// Writes nothing itself; it makes the next flush write even if no value has changed.
void Settings::save() { dirty_ = true; }

bool Settings::flush() {
    if (!dirty_) return true;
    // With no file there is nothing to write, so clearing the flag counts as success and
    // fileWrites_ stays as it was.
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    if (!write()) return false;
    dirty_ = false;
    ++fileWrites_;
    return true;
}

void Settings::load() {
    std::error_code ec;
    // A missing file is the normal first start: no message, and an empty map.
    if (!std::filesystem::exists(file_, ec)) return;
    std::string text;
    std::string problem;
    if (!readWholeFile(file_, text, problem) || !parse(text, problem)) moveAside(problem);
}

// All or nothing: entries collect in a local map that replaces values_ only after the last one has
// passed, so a failure halfway leaves the store untouched.
bool Settings::parse(const std::string& text, std::string& problem) {
    Json doc;
    std::string error;
    if (!parseJson(text, doc, &error)) {
        problem = "not valid JSON: " + error;
        return false;
    }
    if (!doc.is_object()) {
        problem = "the top level is not an object";
        return false;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        problem = "no version number";
        return false;
    }
    if (*version != fileVersion) {
        problem = fmt::format("unknown version {}", version->dump());
        return false;
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        problem = "no \"values\" object";
        return false;
    }

    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& item : values->items()) {
        const std::string& key = item.key();
        const Json& entry = item.value();
        // For an entry that is not an object both iterators are just end(), and the check below
        // tests is_object first, so neither is dereferenced then.
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        auto value = entry.is_object() ? entry.find("value") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string() || value == entry.end()) {
            problem = fmt::format("key '{}' is not a {{\"type\", \"value\"}} object", key);
            return false;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        bool valueFits = false;
        if (typeName == "int") {
            int v = 0;
            valueFits = readIntValue(*value, v);
            if (valueFits) loaded.insert_or_assign(key, Value(v));
        } else if (typeName == "float") {
            float v = 0;
            valueFits = readFloatValue(*value, v);
            if (valueFits) loaded.insert_or_assign(key, Value(v));
        } else if (typeName == "string") {
            valueFits = value->is_string();
            if (valueFits) loaded.insert_or_assign(key, Value(value->get<std::string>()));
        } else {
            Log::warning("Settings: skipping key '{}' of unknown type '{}' in {}", key, typeName, file_.string());
            // An unknown type costs only its own key, whereas a known type with an unfitting
            // value, say "int" with "abc", fails the whole file.
            continue;
        }
        if (!valueFits) {
            problem = fmt::format("key '{}' holds {} where type {} is declared", key, value->dump(), typeName);
            return false;
        }
    }
    values_ = std::move(loaded);
    return true;
}

void Settings::moveAside(const std::string& problem) {
    std::filesystem::path aside = file_;
    // The suffix is added to the full name, so settings.json becomes settings.json.corrupt. Only
    // the latest bad file is kept.
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::remove(aside, ec);
    // This call overwrites ec, so the check below judges the rename alone; having had no older
    // copy to remove is not an error.
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::error("Settings file {} is corrupt or unreadable ({}); could not move it to {} ({}); starting from defaults",
                   file_.string(), problem, aside.string(), ec.message());
    } else {
        Log::error("Settings file {} is corrupt or unreadable ({}); moved it to {}; starting from defaults", file_.string(),
                   problem, aside.string());
    }
}

bool Settings::write() {
    Json values = Json::object();
    for (const auto& [key, value] : values_) {
        // The visitor picks the toJson overload for the type held, so a new alternative in Value
        // needs an overload here and a branch in parse.
        values[key] = std::visit([](const auto& v) { return toJson(v); }, value);
    }
    const Json doc = {{"version", fileVersion}, {"values", std::move(values)}};
    // Replace, not throw, on bytes that are not UTF-8: a bad key must not stop the others being saved.
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string problem;
    if (!replaceFileAtomically(file_, text, problem)) {
        // The engine retries every frame: one line tells it, not sixty a second.
        if (!writeFailing_) Log::error("Settings: could not save {} ({}); will retry", file_.string(), problem);
        writeFailing_ = true;
        return false;
    }
    // writeFailing_ limits the log to one line when saving starts to fail and one when it works
    // again, however many tries lie between.
    if (writeFailing_) Log::info("Settings: saved {} again", file_.string());
    writeFailing_ = false;
    return true;
}

} // namespace eng
