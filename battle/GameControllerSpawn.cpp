/*
 * Turns chart rows into falling note objects. GenerateChartNotes takes the next group of rows from
 * the music clock, lets the map's note mapping and the event listeners change or consume each one,
 * and hands the rest to SpawnNote. SpawnNote picks a lane, gets a pooled or new object, works out
 * its starting height and links it to the note before it. boxCount, lastBox and lastBoxTransform
 * carry state from one spawn to the next, so rows must be spawned in chart order. ResetBoxes
 * empties the pools and zeroes the counters and scroll position.
 */
#include "battle/BoxBase.h"
#include "battle/GameController.h"
#include "battle/MusicController.h"
#include "content/EventHandler.h"
#include "content/MapData.h"
#include "content/NoteEventPayload.h"
#include "content/NoteMappingData.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "core/SettingController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tap {
namespace {

// Note ids wrap over this many lanes, so id 6 lands in lane 2.
constexpr int kLaneCount = 4;
// Notes stand in front of a map's music video.
constexpr float kNoteDepthOverVideo = -2;
// A note of a short-only template entry is drawn at this size.
constexpr float kShortOnlyNoteSize = 0.5f;

std::string withoutQuotes(std::string text) {
    // A tag made of nothing but quote marks becomes empty here, which sends the note down the
    // untagged path in GetNoteObject.
    std::erase(text, '"');
    return text;
}

bool isSwapCharacter() {
    const LevelController* level = LevelController::ins.get();
    return level && level->isSwapCharacter;
}

// A fresh note object from `source` under the note container, registered with `pool`.
eng::SceneObject* newNoteObject(GameController& controller, const std::shared_ptr<const eng::Template>& source,
                                ObjectPool& pool) {
    if (!source) {
        eng::Log::error("Note template missing: note skipped");
        return nullptr;
    }
    eng::SceneObject* obj = source->instantiate(controller.engine(), controller.boxsContainer.get());
    BoxBase* box = obj ? obj->get<BoxBase>() : nullptr;
    if (!box) {
        eng::Log::error("Note template {} has no BoxBase: note skipped", source->path());
        // The object is not in any pool yet, so it has to be destroyed here or it would stay under
        // the container.
        if (obj) controller.engine().destroyNow(obj);
        return nullptr;
    }
    pool.AddUsed(obj);
    box->setInfo(&controller, &pool);
    return obj;
}

} // namespace

void GameController::GenerateChartNotes() {
    MusicController* music = musicController.get();
    // boxCount counts placed notes only, so rows that were skipped or consumed by a listener do
    // not bring the numNote limit closer.
    if (!music || boxCount >= music->levelData.numNote || !music->CanGenerateNextNote()) return;
    const std::optional<MusicController::Rows> group = music->getNextNotes(false, timeGenerate);
    if (!group) return;

    int index = 0;
    for (const LevelRow& row : *group) {
        int noteId = row.note_id;
        std::string tag = withoutQuotes(row.note_tag);
        const bool mustHit = row.mustHitSection;
        // Length times speed gives the drawn size: 0.5 at boxSpeed 8 asks for 4 units, and short
        // rows are raised to defaultBoxSize.
        const float size = std::max(row.length * boxSpeed, GameConstants::defaultBoxSize);

        const MapData* map = mapData.get();
        if (map && map->noteMappingData) {
            // The mapping is looked up with the chart's own id and tag. It runs before the event,
            // so listeners receive the mapped values.
            if (const NoteMappingItem* item = map->noteMappingData->GetMappingItem(noteId, tag, mustHit)) {
                noteId = item->mappingId;
                tag = item->mappingTag;
            }
        }
        if (Qor::EventHandler* events = Qor::EventHandler::ins.get()) {
            const NoteEventPayload payload{noteId, tag, mustHit};
            // A listener that returns true has taken the row over: no note is spawned and index
            // stays put, so the next row can still become the group's head.
            if (events->HandleEvent(NoteEventType::GENERATE_NOTE, payload.ToJson())) continue;
        }
        if (noteId > 3 && mustHit) eng::Log::error("Anim index error {}", noteId);
        if (noteId < 0) {
            eng::Log::warning("Anim index error {}", noteId);
            noteId = 0;
        }
        // The music clock hands out copies of its rows: the start time written into the row's
        // first note would reach nothing, so it is not written.

        const bool isPlayer = (mustHit != isSwapCharacter()) != isDataSwap;
        bool show = true;
        if (isPlayer) {
            // Opponent rows are measured against the end of the latest player note: one starting
            // at 10 with length 2 ends at 12, so an opponent row at 12.5 has a gap of 0.5. Hidden
            // opponent notes are still spawned and counted; only their show flag differs.
            lastPlayerNoteEnd = row.start_time + row.length;
        } else {
            show = row.start_time - lastPlayerNoteEnd > GameConstants::minOpponentNoteGap &&
                   SettingController::isDisplayOpNote() &&
                   (songID != "tutorial" || GameConstants::showOpponentNotesInTutorial == 1);
        }

        const int spawnedBefore = boxCount;
        SpawnNote(row.start_time, row.num, row.length, row.speed, size, isPlayer, noteId, index, show, tag);
        // A row that could not be placed leaves the group's first place to the next one.
        if (boxCount > spawnedBefore) ++index;
    }
}

// Both early returns come before boxCount, lastBox or lastBoxTransform change, so a row that
// cannot be placed leaves the chain and the count as they were.
void GameController::SpawnNote(float start, int num, float length, float speed, float size, bool isPlayer,
                               int noteId, int index, bool show, const std::string& tag) {
    int lane = 0;
    const std::optional<eng::Vec3> lanePosition = GetLanePosition(lane, index, noteId);
    if (!lanePosition) {
        eng::Log::error("No lane to place note {} in: note skipped", noteId);
        return;
    }
    // The object is chosen with the chart's size; the short-only size set below changes how the
    // note is drawn, not which pool it comes from.
    eng::SceneObject* obj = GetNoteObject(num, size, noteId, tag, isPlayer);
    if (!obj) return;
    BoxBase* box = obj->get<BoxBase>();

    const MapData* map = mapData.get();
    if (map && map->noteMappingData) {
        const NoteMappingTemplate* entry = map->noteMappingData->GetNoteTemplateData(noteId, tag, isPlayer);
        if (entry && entry->isShortNoteOnly) size = kShortOnlyNoteSize;
    }

    // The song time at which the note reaches the tap line.
    const float dueTime = GameConstants::musicTimeOffset + GameConstants::chartTimeOffset +
                          SettingController::timeNoteDelay() / 1000 + start;
    // With boxSpeed 5, timeScroll 10, timeGenerate 2 and dueTime 12 the note starts 5 * 20 = 100
    // units above the first lane marker. front() can be read here because GetLanePosition gives no
    // position when the list is empty or its first marker is gone.
    const float spawnY = boxSpeed * (timeScroll - timeGenerate + dueTime) + defaulBoxPos.front()->localPosition().y;

    eng::Vec3 position;
    const eng::SceneObject* groupHead = lastBoxTransform.get();
    if (boxCount == 0) {
        position = ToContainerPosition(*lanePosition);
        position.y = spawnY;
    } else {
        position.x = lanePosition->x;
        position.z = map && map->videoPlayer ? kNoteDepthOverVideo : 0;
        // Later notes of a group copy the head's height instead of using their own start time, so
        // a chord arrives level. If the head's object is gone, the computed height is used.
        position.y = index == 0 || !groupHead ? spawnY : groupHead->localPosition().y;
    }

    // Counted before initBox, so ids start at 1 and the last note's id equals numNote.
    ++boxCount;
    const MusicController* music = musicController.get();
    const LevelData* level = music ? &music->levelData : nullptr;
    const float noteLength = length == 0 && level ? static_cast<float>(level->minLength) : length;
    box->initBox(boxCount, num, speed, noteLength, position, lane, noteId, !isPlayer, show, tag);
    box->setScaleBox(size, num);
    box->isLastBox = level && boxCount == level->numNote;

    if (index == 0) lastBoxTransform = obj;
    // A reused note drops the links of its earlier use, so they always follow spawn order.
    box->previousBox = lastBox;
    box->nextBox = nullptr;
    if (BoxBase* previous = lastBox.get()) previous->nextBox = box;
    lastBox = box;
}

eng::SceneObject* GameController::GetNoteObject(int num, float size, int noteId, const std::string& tag,
                                                bool isPlayer) {
    if (!tag.empty()) return GetTaggedNoteObject(num, size, noteId, tag, isPlayer);
    const bool isLong = BoxBase::IsLongNote(num, size);
    ObjectPool& pool = isLong ? boxSquareLongPool : boxSquarePool;
    if (eng::SceneObject* free = pool.Get()) return free;
    return newNoteObject(*this, isLong ? boxSquareLongTemplate : boxSquareTemplate, pool);
}

eng::SceneObject* GameController::GetTaggedNoteObject(int num, float size, int noteId, const std::string& tag,
                                                      bool isPlayer) {
    ObjectPool& pool = GetTagPool(tag);
    if (eng::SceneObject* free = pool.Get()) return free;
    std::shared_ptr<const eng::Template> source;
    const MapData* map = mapData.get();
    if (map && map->noteMappingData)
        source = map->noteMappingData->GetNoteTemplate(noteId, tag, isPlayer, BoxBase::IsLongNote(num, size));
    // A tag without a template falls back to the shared pools. The empty tag takes the other
    // branch of GetNoteObject, so the two methods cannot call each other endlessly.
    if (!source) return GetNoteObject(num, size, noteId, "", isPlayer);
    return newNoteObject(*this, source, pool);
}

// The first request for a tag creates its empty pool.
ObjectPool& GameController::GetTagPool(const std::string& tag) { return specialBoxPoolHash[tag]; }

std::optional<eng::Vec3> GameController::GetLanePosition(int& lane, int /*index*/, int noteId) const {
    // The lower clamp matters for negative ids, whose remainder is negative: -1 % 4 is -1 and
    // becomes lane 0. In a three-lane scene id 7 gives lane 3, which is then lowered to 2.
    lane = std::clamp(noteId % kLaneCount, 0, kLaneCount - 1);
    if (defaulBoxPos.empty() || !defaulBoxPos.front()) return std::nullopt;
    // A scene with fewer lanes puts the higher lanes' notes in its last one.
    lane = std::min(lane, static_cast<int>(defaulBoxPos.size()) - 1);
    const eng::SceneObject* transform = defaulBoxPos[static_cast<std::size_t>(lane)].get();
    if (!transform) return std::nullopt;
    return transform->localPosition();
}

eng::Vec3 GameController::ToContainerPosition(eng::Vec3 position) const {
    // The absolute value means a container at -3 and one at 3 both raise the position by 3.
    if (const eng::SceneObject* container = boxsContainer.get()) position.y += std::abs(container->worldPosition().y);
    return position;
}

void GameController::ResetBoxes(bool destroy) {
    const auto clear = [destroy](ObjectPool& pool) { destroy ? pool.DestroyAll() : pool.ReleaseAll(); };
    clear(boxSquarePool);
    clear(boxSquareLongPool);
    clear(boxNumPool);
    for (auto& [tag, pool] : specialBoxPoolHash) clear(pool);
    currentTimeMusic = 0;
    timeScroll = 0;
    boxInScreenCount = 0;
    boxPassCount = 0;
    boxCount = 0;
    // Goes back to the origin together with timeScroll, because spawn heights are local to the
    // container and computed from timeScroll.
    if (eng::SceneObject* container = boxsContainer.get()) container->setLocalPosition({0, 0, 0});
    listHoldingBox.clear();
}

} // namespace tap
