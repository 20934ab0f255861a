// The battle set-up: the map, characters and note skin from content, the tap line, the beat
// receivers, health and the camera, then the chart and audio.
#include "battle/DataEventHandler.h"
#include "battle/GameController.h"
#include "battle/HealthBar.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "content/AssetDeliveryDownload.h"
#include "content/Character.h"
#include "content/EventHandler.h"
#include "content/MapData.h"
#include "content/NoteThemeData.h"
#include "core/GameConstants.h"
#include "core/ImageAnimate.h"
#include "core/LevelController.h"
#include "core/SceneLoading.h"
#include "core/Song.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Template.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace tap {
namespace {

using eng::Log;
using TemplatePtr = std::shared_ptr<const eng::Template>;

// A stored choice of the item picker, with the value that means "nothing chosen".
struct Choice {
    std::string_view key;
    std::string_view none;
};
constexpr Choice kStageChoice{"MAP-InUseCharacter", "default-map"};
constexpr Choice kSkinChoice{"NOTE-InUseCharacter", "default-note"};
constexpr Choice kPlayerChoice{"InUseCharacter", "default-hero"};
constexpr Choice kOpponentChoice{"OP-InUseCharacter", "default-op"};
constexpr Choice kGirlfriendChoice{"GF-InUseCharacter", "default-gf"};

constexpr std::string_view kMissingCharacter =
    "Character selection khong ton tai trong Resources/chars. Kiem tra lai id cua nhan vat trong "
    "CharacterSelectCell->characterModel";
constexpr std::string_view kMissingSkin =
    "Character selection khong ton tai trong Resources/notes. Kiem tra lai id cua nhan vat trong "
    "CharacterSelectCell->characterModel";

// The chosen id, or "" when nothing is chosen.
std::string chosen(const eng::Settings& settings, const Choice& choice) {
    std::string id = settings.getString(choice.key, choice.none);
    return id == choice.none ? std::string() : id;
}

// "folder/" + id when the id is one content name; none (logged) for anything else, so a stored
// choice never reaches outside its folder.
std::optional<std::string> contentPath(std::string_view folder, const std::string& id) {
    if (!eng::paths::isContentId(id)) {
        Log::error("Battle set-up: '{}' is not a content name under {}", id, folder);
        return std::nullopt;
    }
    return std::string(folder) + id;
}

// The song's own map template: the preloaded one, the game's resource, the editor fallback
// (no editor here), or the loaded pack of its week. None with the error line when missing.
TemplatePtr songMapTemplate(eng::Engine& engine, const Song& song) {
    if (const LevelController* level = LevelController::ins.get();
        level && level->mapPreload && level->mapPreloadId.ends_with(song.id))
        return level->mapPreload;
    if (song.isIncludeInBuild) {
        const std::optional<std::string> path = contentPath("maps/", song.id);
        TemplatePtr map = path ? engine.content().loadTemplate(*path) : nullptr;
        if (!map) Log::error("Battle set-up: the map of song {} is not found in the game", song.id);
        return map;
    }
    const AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    TemplatePtr map = delivery ? delivery->LoadSongMap(song) : nullptr;
    if (!map) Log::error("Map is not found from downloaded asset {}", song.weekId);
    return map;
}

// `replacement` takes the place of `slot`'s character, which is destroyed.
void replaceCharacter(MapData& map, eng::Ref<Character>& slot, Character& replacement) {
    Character* old = slot.get();
    if (!old) {
        slot = &replacement;
        return;
    }
    map.SwapCharacter(&replacement, old, true);
    slot = &replacement;
    old->engine().destroy(&old->object());
}

void show(const eng::Ref<Character>& character, bool shown) {
    if (Character* c = character.get()) c->object().setActive(shown);
}

} // namespace

eng::Routine GameController::LoadMapData(std::shared_ptr<Song> song) {
    eng::Engine& eng = engine();
    eng::Settings& settings = eng.settings();

    // The stored choices of the item picker.
    const std::string stageId = chosen(settings, kStageChoice);
    const std::string skinId = chosen(settings, kSkinChoice);
    const std::string playerId = chosen(settings, kPlayerChoice);
    const std::string opponentId = chosen(settings, kOpponentChoice);
    const std::string girlfriendId = chosen(settings, kGirlfriendChoice);

    // The map, when the scene has a stage to build it under and holds no map of its own (a
    // scene built with its map keeps it, with its tap line and camera). The development map
    // tester comes with the development tools.
    eng::Ref<MapData> songMap;
    const bool fromContent = background && !mapData;
    if (eng::SceneObject* stage = fromContent ? background.get() : nullptr) {
        TemplatePtr battleMap;
        if (stageId.empty()) {
            battleMap = songMapTemplate(eng, *song);
        } else {
            const std::optional<std::string> path = contentPath("maps/", stageId);
            battleMap = path ? eng.content().loadTemplate(*path) : nullptr;
            if (!battleMap) Log::error("Battle set-up: the chosen stage {} is not found", stageId);
            // The song's own map gives the music, the chart and, unless chosen, the characters.
            if (const TemplatePtr own = battleMap ? songMapTemplate(eng, *song) : nullptr) {
                eng::SceneObject* copy = own->instantiate(eng, stage);
                copy->setActive(false);
                songMap = copy->get<MapData>();
                settings.remove(kStageChoice.key);
            } else {
                battleMap = nullptr;
            }
        }
        if (!battleMap) {
            GoToHome();
            co_return;
        }
        eng::SceneObject* mapObject = battleMap->instantiate(eng, stage);
        mapObject->setActive(true);
        mapData = mapObject->get<MapData>();
        MapData* map = mapData.get();
        if (!map) {
            Log::error("Battle set-up: the map of song {} has no MapData", song->id);
            GoToHome();
            co_return;
        }
        if (const MapData* own = songMap.get()) {
            map->musicInst = own->musicInst;
            map->musicVoice = own->musicVoice;
            // The chart is the song's, never the stage's.
            map->noteDatas = own->noteDatas;
        }
        show(map->myPlayer, false);
        show(map->opPlayer, false);
        show(map->girlFriendPlayer, false);
    }
    if (!mapData) {
        Log::error("Battle set-up: the scene holds no map, so the battle cannot start");
        GoToHome();
        co_return;
    }
    // A medley map's switcher comes with the medley maps.

    // Start animations; the set-up does not wait for them.
    if (mapData->listStartAnimation.empty()) {
        AfterStartAnimation();
    } else {
        isReady = false;
        animationRoutine = startRoutine(StartAnimationCor());
    }

    // Chart now, audio on later frames.
    MusicController* music = musicController.get();
    if (!music) {
        Log::error("Battle set-up: the scene holds no music clock, so the battle cannot start");
        GoToHome();
        co_return;
    }
    music->Init(song, this);
    if (!music->HasChart()) {
        Log::error("Battle set-up: song {} has no chart to play; back to the menus", song->id);
        GoToHome();
        co_return;
    }
    if (MusicPlayer* player = music->musicPlayer.get())
        player->onLoadMusicError.connect(this, &GameController::OnSetUpMusicError);
    music->LoadMusic(song);

    // Timed focus: no tempo means the view never switches sides by time alone.
    timeChangeFocus = music->bpm > 0 ? static_cast<float>(GameConstants::focusChangeBeats) * 60.0f /
                                           static_cast<float>(music->bpm)
                                     : std::numeric_limits<float>::infinity();
    Log::info(" time change focus num {} + bpm {} ", GameConstants::focusChangeBeats, music->bpm);

    // Speed, pools, score and counters start afresh.
    _Replay();

    // The chosen characters, or the song's own when a chosen stage is used.
    struct Seat {
        eng::Ref<Character> MapData::*slot;
        const std::string& id;
        const Choice& choice;
    };
    for (const Seat& seat : {Seat{&MapData::myPlayer, playerId, kPlayerChoice},
                             Seat{&MapData::girlFriendPlayer, girlfriendId, kGirlfriendChoice},
                             Seat{&MapData::opPlayer, opponentId, kOpponentChoice}}) {
        if (!mapData) co_return;
        const bool isGirlfriend = seat.slot == &MapData::girlFriendPlayer;
        const bool canChange = mapData->isAllowChangeCharacter && (!isGirlfriend || mapData->girlFriendPlayer);
        if (!seat.id.empty() && canChange) {
            show((*mapData).*seat.slot, false);
            if (seat.choice.key == kOpponentChoice.key) settings.remove(seat.choice.key);
            const std::optional<std::string> path = contentPath("chars/", seat.id);
            TemplatePtr loaded;
            if (path) {
                const auto load = eng.content().loadTemplateAsync(*path);
                co_await load;
                if (load->result()) loaded = *load->result();
            }
            MapData* map = mapData.get();
            if (!map) co_return;
            Character* copy = nullptr;
            if (loaded)
                if (eng::SceneObject* object = loaded->instantiate(eng)) copy = object->get<Character>();
            if (copy)
                replaceCharacter(*map, map->*seat.slot, *copy);
            else
                Log::error("{}", kMissingCharacter);
        } else if (MapData* own = songMap.get()) {
            Character* theirs = (own->*seat.slot).get();
            if (theirs && (!isGirlfriend || mapData->girlFriendPlayer)) {
                theirs->object().setActive(true);
                replaceCharacter(*mapData, (*mapData).*seat.slot, *theirs);
            }
        }
        show((*mapData).*seat.slot, true);
    }

    // The song's own map has given what it had to give.
    if (MapData* own = songMap.get()) eng.destroy(&own->object());

    // Play as the opponent only where the song allows it.
    if (LevelController* level = LevelController::ins.get()) {
        if (level->isSwapCharacter && song->IsChar2Unlocked())
            mapData->SwapCharacter();
        else
            level->isSwapCharacter = false;
    }

    // The note skin and the tap line.
    bool skinApplied = false;
    if (!skinId.empty()) {
        const std::optional<std::string> path = contentPath("notes/", skinId);
        TemplatePtr loaded;
        if (path) {
            const auto load = eng.content().loadTemplateAsync(*path);
            co_await load;
            if (load->result()) loaded = *load->result();
        }
        eng::SceneObject* skin = loaded ? loaded->instantiate(eng) : nullptr;
        const NoteThemeData* theme = skin ? skin->get<NoteThemeData>() : nullptr;
        if (theme && theme->tapArea) {
            skin->setActive(false);
            if (theme->shortNote) boxSquareTemplate = theme->shortNote;
            if (theme->longNote) boxSquareLongTemplate = theme->longNote;
            // Out of the hidden skin object, so it shows with the battle.
            eng::SceneObject* line = theme->tapArea.get();
            eng::SceneObject* up = line->parent() ? line->parent()->parent() : nullptr;
            line->setParent(up);
            if (eng::SceneObject* old = tTapArea.get()) old->setActive(false);
            tTapArea = line;
            skinApplied = true;
        } else {
            if (skin) eng.destroy(skin);
            Log::error("{}", kMissingSkin);
        }
    }
    if (!mapData) co_return;
    if (!skinApplied) {
        if (mapData->shortNote) boxSquareTemplate = mapData->shortNote;
        if (mapData->longNote) boxSquareLongTemplate = mapData->longNote;
    }
    if (!skinApplied && fromContent) {
        if (!mapData->tapArea) mapData->tapArea = gDefaultTapArea;
        if (mapData->tapArea) {
            if (eng::SceneObject* old = tTapArea.get()) old->setActive(false);
            eng::SceneObject* line = mapData->tapArea->instantiate(eng, &object());
            line->setLocalPosition({0, GameConstants::linePositionY, 0});
            line->setLocalRotationZ(0);
            tTapArea = line;
        } else if (!tTapArea) {
            Log::error("Battle set-up: no tap line in the map, the scene or its defaults");
        }
    }

    // The HUD drops the tap line in when play starts.
    if (eng::SceneObject* line = (fromContent || skinApplied) ? tTapArea.get() : nullptr) {
        listTouchEffect.clear();
        line->setActive(false);
        for (ImageAnimate* press : line->getAllInChildren<ImageAnimate>(true)) listTouchEffect.emplace_back(press);
    }

    // The beat clock drives the tap line and the stage.
    music = musicController.get();
    if (!music) co_return;
    if (tTapArea) music->listTick.push_back(tTapArea);
    AddTick(*mapData);

    // Health from the map; running out of it loses the battle.
    if (HealthBar* health = healthBar.get()) {
        const eng::Ref<GameController> self(this);
        health->onDie.add([self] {
            if (GameController* controller = self.get()) controller->PreGameOver();
        });
        health->Reset(*mapData);
    }

    // The event chart's note events reach the note-event dispatcher.
    Qor::EventHandler* events = Qor::EventHandler::ins.get();
    if (const DataEventHandler* chart = DataEventHandler::ins.get(); events && chart)
        events->AppendNoteEventListener(chart->listNoteEvents);

    // Screens narrower than maxCameraAspect show 6.4 units across, wider ones a fixed height.
    eng::Camera* camera = mainCamera ? mainCamera.get() : eng::Camera::main(eng);
    if (camera && fromContent) {
        const float oldSize = camera->size();
        const float newSize = 3.2f / std::min(camera->aspect(), GameConstants::maxCameraAspect);
        camera->setSize(newSize);
        ScaleToCamera(oldSize, newSize);
    }

    // The fall distance is measured once the tap line has its final place.
    InitDistanceMoving();
    resetSpeed();
    // The audio or the start animations may have been ready before the set-up: start now.
    setUpDone_ = true;
    if (!isStarted) startGame(1);

    // The overlay goes; a preloaded map is used once.
    if (SceneLoading* overlay = SceneLoading::Instance()) overlay->EndLoading();
    if (LevelController* level = LevelController::ins.get()) {
        level->mapPreload = nullptr;
        level->mapPreloadId.clear();
    }
}

void GameController::OnSetUpMusicError() {
    Log::error("Battle set-up: the music of song {} could not be loaded; back to the menus", songID);
    GoToHome();
}

void GameController::AddTick(MapData& map) {
    MusicController* music = musicController.get();
    if (!music) return;
    const auto listen = [music](const eng::Ref<Character>& c) {
        if (Character* character = c.get()) music->onBPMTick.connect(character, &Character::Idle);
    };
    listen(map.myPlayer);
    listen(map.opPlayer);
    for (const eng::Ref<Character>& c : map.myPlayers)
        if (c.get() != map.myPlayer.get()) listen(c);
    for (const eng::Ref<Character>& c : map.opPlayers)
        if (c.get() != map.opPlayer.get()) listen(c);
    music->listTick.emplace_back(&map.object());
    for (const eng::Ref<eng::SceneObject>& o : map.listTick) music->listTick.push_back(o);
    if (map.girlFriendPlayer && map.girlFriendPlayer.get() != map.opPlayer.get()) listen(map.girlFriendPlayer);
}

void GameController::RemoveTick(MapData& map) {
    MusicController* music = musicController.get();
    if (!music) return;
    const auto unlisten = [music](const eng::Ref<Character>& c) {
        if (Character* character = c.get()) music->onBPMTick.disconnect(character, &Character::Idle);
    };
    unlisten(map.myPlayer);
    unlisten(map.opPlayer);
    for (const eng::Ref<Character>& c : map.myPlayers)
        if (c.get() != map.myPlayer.get()) unlisten(c);
    for (const eng::Ref<Character>& c : map.opPlayers)
        if (c.get() != map.opPlayer.get()) unlisten(c);
    const auto drop = [music](const eng::SceneObject* o) {
        auto& list = music->listTick;
        list.erase(std::remove_if(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; }), list.end());
    };
    drop(&map.object());
    for (const eng::Ref<eng::SceneObject>& o : map.listTick) drop(o.get());
    if (map.girlFriendPlayer && map.girlFriendPlayer.get() != map.opPlayer.get()) unlisten(map.girlFriendPlayer);
}

void GameController::ScaleToCamera(float oldSize, float newSize) {
    const float k = newSize / oldSize;
    const auto scale = [k](eng::Vec3 v) { return eng::Vec3{v.x * k, v.y * k, v.z * k}; };
    for (eng::SceneObject* marker : {bottom1Transform.get(), topTransform.get()})
        if (marker) marker->setLocalPosition(scale(marker->localPosition()));
    if (eng::SceneObject* line = tTapArea.get()) line->setLocalPosition(scale({0, GameConstants::linePositionY, 0}));
    if (eng::SceneObject* stage = background.get()) stage->setLocalScale(scale(stage->localScale()));
}

} // namespace tap
