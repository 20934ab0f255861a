#pragma once
#include "content/NoteMappingItem.h"
#include "content/NoteMappingTemplate.h"
#include "engine/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Content;
class Template;
} // namespace eng

namespace tap {

// A map's note mapping, a data asset:
//   {"list": [{"id", "mappingId", "tag", "mappingTag", "noteType"}],
//    "listNoteTemplate": [{"id", "tag", "template": "res:notes/x", "templateLong", "isShortNoteOnly", "noteType"}]}
// Every lookup takes the first entry, in list order, of the note's id and tag (compared
// exactly; "" is a tag too) whose noteType is 0 or the side's (2 when the side flag is set,
// 1 when not); none when no entry qualifies.
class NoteMappingData {
public:
    std::vector<NoteMappingItem> list;
    std::vector<NoteMappingTemplate> listNoteTemplate;

    // None (logged) when the asset is missing or invalid.
    static std::shared_ptr<const NoteMappingData> load(eng::Content& content, std::string_view path);
    // Templates are loaded through `content`; `path` names the asset in log lines.
    static NoteMappingData fromJson(eng::Content& content, const eng::Json& json, std::string_view path);

    // Over `list`; the side flag is the chart row's "mustHitSection".
    const NoteMappingItem* GetMappingItem(int noteId, const std::string& noteTag, bool sideFlag) const;
    // Over `listNoteTemplate`.
    const NoteMappingTemplate* GetNoteTemplateData(int noteId, const std::string& noteTag, bool isPlayerNote) const;
    // The entry's long template for a long note unless it is short only, else its short one.
    std::shared_ptr<const eng::Template> GetNoteTemplate(int noteId, const std::string& noteTag, bool isPlayerNote,
                                                         bool isLong) const;
};

} // namespace tap
