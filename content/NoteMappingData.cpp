/*
 * Loads a map's note mapping from a data asset and answers lookups by note id, tag and side. load
 * fetches the asset and fromJson builds both lists, resolving the note templates at once, so a
 * later lookup loads nothing. Both kinds of lookup share findEntry and so follow the same matching
 * rule. GetNoteTemplate goes one step further and chooses between the short and the long object of
 * the entry found.
 */
#include "content/NoteMappingData.h"

#include "engine/Content.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"

namespace tap {
namespace {

constexpr std::string_view kAssetPrefix = "res:";

// The order of the list matters. Given two entries of the same id and tag, the first with noteType
// 1 and the second with 0, a false side flag finds the first and a true one finds the second. Were
// the 0 entry first, it would hide the other. The pointer refers into the vector and is valid only
// while that stays alive and unchanged.
template <class Entry>
const Entry* findEntry(const std::vector<Entry>& entries, int id, const std::string& tag, bool sideFlag) {
    const int side = sideFlag ? 2 : 1;
    for (const Entry& entry : entries)
        if (entry.id == id && entry.tag == tag && (entry.noteType == 0 || entry.noteType == side)) return &entry;
    return nullptr;
}

// "res:notes/x" loaded; none for a field left out, logged for anything else that fails.
std::shared_ptr<const eng::Template> readTemplate(eng::Content& content, const eng::JsonNode& value,
                                                  std::string_view key, std::string_view path) {
    // Absence is not logged because a template may be left out on purpose.
    if (!value.exists()) return nullptr;
    const std::string text = value.textOr();
    if (!value.isString() || !std::string_view(text).starts_with(kAssetPrefix)) {
        eng::Log::error("[NoteMappingData] {} of {} is not a \"res:\" template reference: {}", key, path,
                        value.compactText());
        return nullptr;
    }
    return content.loadTemplate(std::string_view(text).substr(kAssetPrefix.size()));
}

} // namespace

std::shared_ptr<const NoteMappingData> NoteMappingData::load(eng::Content& content, std::string_view path) {
    const std::shared_ptr<const eng::DataAsset> asset = content.loadData(path);
    if (!asset) return nullptr;
    return std::make_shared<const NoteMappingData>(fromJson(content, asset->json, path));
}

NoteMappingData NoteMappingData::fromJson(eng::Content& content, const eng::Json& json, std::string_view path) {
    const eng::JsonNode root(json);
    // Only logged, not returned on: the caller still gets an object, whose lookups find nothing.
    if (!root.isObject()) eng::Log::error("[NoteMappingData] {} is not an object: no note is mapped", path);
    NoteMappingData data;
    // The braces fill NoteMappingItem by position, so the order here must follow the order of its
    // fields; the same holds for the template entries below.
    for (const eng::JsonNode& item : root["list"].items())
        data.list.push_back({item["id"].asInt32(), item["mappingId"].asInt32(), item["tag"].textOr(),
                             item["mappingTag"].textOr(), item["noteType"].asInt32()});
    for (const eng::JsonNode& item : root["listNoteTemplate"].items())
        data.listNoteTemplate.push_back({item["id"].asInt32(), item["tag"].textOr(),
                                         readTemplate(content, item["template"], "template", path),
                                         readTemplate(content, item["templateLong"], "templateLong", path),
                                         item["isShortNoteOnly"].asBool(), item["noteType"].asInt32()});
    return data;
}

const NoteMappingItem* NoteMappingData::GetMappingItem(int noteId, const std::string& noteTag, bool sideFlag) const {
    return findEntry(list, noteId, noteTag, sideFlag);
}

const NoteMappingTemplate* NoteMappingData::GetNoteTemplateData(int noteId, const std::string& noteTag,
                                                                bool isPlayerNote) const {
    return findEntry(listNoteTemplate, noteId, noteTag, isPlayerNote);
}

std::shared_ptr<const eng::Template> NoteMappingData::GetNoteTemplate(int noteId, const std::string& noteTag,
                                                                      bool isPlayerNote, bool isLong) const {
    const NoteMappingTemplate* entry = GetNoteTemplateData(noteId, noteTag, isPlayerNote);
    if (!entry) return nullptr;
    // A long note whose entry is not short only gets templateLong even if that is null; the short
    // template is not put in its place.
    return isLong && !entry->isShortNoteOnly ? entry->templateLong : entry->template_;
}

} // namespace tap
