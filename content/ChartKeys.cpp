/*
 * Turns a compact chart tree into one with full key names, looking each object key up in a fixed
 * table and recursing through arrays and objects.
 */
#include "content/ChartKeys.h"

#include <string>
#include <utility>

namespace tap {
namespace {

struct KeyPair {
    std::string_view shortKey;
    std::string_view fullKey;
};

// Short forms that are not listed, such as "j1", pass through unchanged.
constexpr KeyPair kShortKeys[] = {
    {"a1", "singer"},     {"b1", "start_time"},     {"c1", "min_length"}, {"d1", "max_length"},
    {"e1", "num_note"},   {"f1", "mustHitSection"}, {"g1", "track_1"},    {"h1", "note_id"},
    {"i1", "sub_size_y"}, {"k1", "size_y"},         {"l1", "extra_notes"}, {"n1", "length"},
    {"o1", "notes"},      {"p1", "num"},            {"q1", "note_tag"},
};

} // namespace

std::string_view ChartKeys::fullKey(std::string_view key) {
    for (const KeyPair& pair : kShortKeys)
        if (pair.shortKey == key) return pair.fullKey;
    // This view still points into the caller's text, so it is valid only as long as that text is.
    return key;
}

eng::Json ChartKeys::expand(eng::Json value) {
    if (value.is_array()) {
        for (eng::Json& element : value) element = expand(std::move(element));
        return value;
    }
    if (!value.is_object()) return value;
    // Members move into a new object, since a key cannot be renamed in place: {"b1": 1,
    // "start_time": 2} ends as {"start_time": 2}.
    eng::Json renamed = eng::Json::object();
    // Assigning to a name already present keeps its place and takes the later value.
    for (auto& member : value.items()) renamed[std::string(fullKey(member.key()))] = expand(std::move(member.value()));
    return renamed;
}

} // namespace tap
