/*
 * Turns a catalogue asset into a SongData holding shared Song records. The path is load, which
 * fetches the JSON, then readCatalogue, which has readSong overlay the keys it finds on a default
 * Song and plainNames decide whether the record is kept. A rejected song is dropped alone, and the
 * others keep their authored order. The event settings travel along as raw JSON.
 */
#include "core/SongCatalogue.h"

#include "core/Song.h"
#include "core/SongData.h"
#include "engine/Content.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextFormat.h"

namespace tap {
namespace {

// Missing and null keys keep the record's default.
void readText(const eng::JsonNode& entry, const char* key, std::string& field) {
    if (entry[key].exists()) field = entry[key].textOr();
}

void readFlag(const eng::JsonNode& entry, const char* key, bool& field) {
    if (entry[key].exists()) field = entry[key].asBool();
}

void readNumber(const eng::JsonNode& entry, const char* key, float& field) {
    if (entry[key].exists()) field = entry[key].asFloat();
}

// The type of the field picks the overload: week and costAds come here, the speed multiples go to
// the float one.
void readNumber(const eng::JsonNode& entry, const char* key, int& field) {
    if (entry[key].exists()) field = entry[key].asInt32();
}

Song readSong(const eng::JsonNode& entry) {
    // Starts from the member initialisers, so an entry without these keys gets for example speed
    // 1, hasVocal true and unlock false.
    Song song;
    readText(entry, "songName", song.songName);
    readText(entry, "singer", song.singer);
    readText(entry, "id", song.id);
    readText(entry, "fileId", song.fileId);
    readNumber(entry, "speedMultipleEasy", song.speedMultipleEasy);
    readNumber(entry, "speedMultiple", song.speedMultiple);
    readNumber(entry, "speedMultipleHard", song.speedMultipleHard);
    readFlag(entry, "hasVocal", song.hasVocal);
    readNumber(entry, "week", song.week);
    readText(entry, "weekId", song.weekId);
    readText(entry, "myCharacterIcon", song.myCharacterIcon);
    readText(entry, "opCharacterIcon", song.opCharacterIcon);
    readFlag(entry, "isDataSwap", song.isDataSwap);
    readFlag(entry, "isSelectBackground", song.isSelectBackground);
    readFlag(entry, "isIncludeInBuild", song.isIncludeInBuild);
    readFlag(entry, "isMappingNote", song.isMappingNote);
    readFlag(entry, "unlock", song.unlock);
    readFlag(entry, "IsOnline", song.IsOnline);
    readFlag(entry, "hasSongData", song.hasSongData);
    readNumber(entry, "costAds", song.costAds);
    readText(entry, "songNameUnicode", song.songNameUnicode);
    readText(entry, "singerUnicode", song.singerUnicode);
    // Must follow the read of week: without that key both stay 1.
    song.catalogueWeek = song.week;
    return song;
}

// These names become file and pack paths, so each must be one plain path segment.
bool plainNames(const Song& song) {
    // Holds references into song, so it may not outlive this call. Only id is required; an empty
    // fileId is fine because GetFileId then falls back to id.
    const struct {
        const char* key;
        const std::string& value;
        bool mayBeEmpty;
    } names[] = {{"id", song.id, false}, {"fileId", song.fileId, true}, {"weekId", song.weekId, true}};
    for (const auto& name : names) {
        if (name.value.empty() && name.mayBeEmpty) continue;
        // Ids name files and packs: one plain segment, and never a run of dots.
        if (eng::paths::isContentId(name.value) && name.value.find("..") == std::string::npos) continue;
        eng::Log::error("Song catalogue: skipped a song whose {} \"{}\" is not a plain name", name.key,
                        eng::text::escapeControlBytes(name.value));
        // Stops at the first bad name, so a song with two of them logs one error.
        return false;
    }
    return true;
}

std::shared_ptr<SongData> readCatalogue(const eng::Json& json) {
    auto data = std::make_shared<SongData>();
    const eng::JsonNode root(json);
    for (const eng::JsonNode& entry : root["listSong"].items()) {
        Song song = readSong(entry);
        // Checked before the move, since the moved-from record no longer has dependable texts.
        if (plainNames(song)) data->listSong.push_back(std::make_shared<Song>(std::move(song)));
    }
    // Without the key, eventData stays a default Json.
    if (const eng::Json* eventData = root["eventData"].raw()) data->eventData = *eventData;
    return data;
}

} // namespace

std::shared_ptr<SongData> SongCatalogue::load(eng::Content& content, std::string_view path) {
    const auto asset = content.loadData(path);
    // Null means no catalogue at all; a catalogue whose songs were all rejected still gives a
    // SongData, with an empty list.
    if (!asset) return nullptr;
    return readCatalogue(asset->json);
}

} // namespace tap
