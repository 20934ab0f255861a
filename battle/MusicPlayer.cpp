/*
 * Feeds two audio channels, one for the instrumental and one for the voices, and moves them
 * together. A load begins in one of the LoadSongAudio overloads, which goes through startLoad to
 * set the song and the voices flag. Map clips and a custom clip are put straight on the channels,
 * while music files arrive later through fileArrived. Map and file loads end in
 * CheckLoadCompleted, which emits completion when the needed channels hold clips; a custom clip
 * completes inside its own call. The counter currentLoad_ ties delayed work to its load, so a
 * result that comes back after a newer load or a Dispose is ignored.
 */
#include "battle/MusicPlayer.h"

#include "content/MapData.h"
#include "core/Song.h"
#include "engine/AudioLoad.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <filesystem>
#include <utility>

namespace tap {
namespace {

// A clip that can carry a song: present and longer than nothing.
bool hasSound(const MusicPlayer::Clip& clip) { return clip && clip->length() > 0; }

// Checks only that a clip is attached, not its length; the loading paths test for sound before
// they attach one.
bool holdsClip(const eng::Ref<eng::AudioChannel>& channel) { return channel && channel->clip(); }

} // namespace

// The channels exist from here on, so LoadSongAudio has to come after waking for its clips to have
// a place to go.
void MusicPlayer::onWake() {
    audioSource = makeChannel("audioSource");
    voiceSource = makeChannel("voiceSource");
    eng::Log::info("Init audio source");
}

eng::AudioChannel* MusicPlayer::makeChannel(const char* name) {
    return engine().createObject(name, &object())->add<eng::AudioChannel>();
}

// Every load passes through here, even one that is about to fail, because raising the counter is
// what cuts off the previous load. With the counter going from 3 to 4, a file requested under 3 no
// longer matches when it arrives and is dropped.
void MusicPlayer::startLoad(std::shared_ptr<const Song> loaded, bool withVoices) {
    ++currentLoad_;
    song = std::move(loaded);
    hasVoices_ = withVoices;
    isLoaded = false;
    isFileLoaded = false;
}

void MusicPlayer::LoadSongAudio(std::shared_ptr<const Song> loaded, const MapData* map) {
    // A null song still starts a load of its own, so files pending for the earlier song cannot
    // complete after this error.
    if (!loaded) {
        eng::Log::error("MusicPlayer: no song to load");
        startLoad(nullptr, false);
        onLoadMusicError.emit();
        return;
    }
    // Having an instrumental clip on the map decides the source for good: if that clip is silent
    // the load fails here and does not fall back to the music files.
    if (map && map->musicInst) {
        if (!hasSound(map->musicInst)) {
            eng::Log::error("Map '{}' has an instrumental clip without sound", map->object().name());
            startLoad(std::move(loaded), false);
            onLoadMusicError.emit();
            return;
        }
        // A map without a voices clip would otherwise never be ready: the song plays without.
        const bool withVoices = loaded->hasVocal && hasSound(map->musicVoice);
        if (loaded->hasVocal && !withVoices)
            eng::Log::warning("Map '{}' has no voices clip; song {} plays without voices", map->object().name(),
                              loaded->id);
        // The move empties `loaded`, so the voices decision and the warning above, which both read
        // it, must come first.
        startLoad(std::move(loaded), withVoices);
        if (audioSource) audioSource->setClip(map->musicInst);
        if (hasVoices_ && voiceSource) voiceSource->setClip(map->musicVoice);
        // isFileLoaded stays false on this path, which is how Dispose knows to leave the map's
        // clips on the channels.
        startRoutine(WaitAndCheckLoaded(currentLoad_));
        return;
    }
    // Read before the move on the next line; from there on the song is reached through the member.
    const bool withVoices = loaded->hasVocal;
    startLoad(std::move(loaded), withVoices);
    LoadAudioFile(audioSource, song->GetInstFileName());
    if (hasVoices_) LoadAudioFile(voiceSource, song->GetVoicesFileName());
}

void MusicPlayer::LoadSongAudio(std::shared_ptr<const Song> loaded, Clip clip) {
    // The record is shared with every screen: the custom track drops the voices for this load only.
    startLoad(std::move(loaded), false);
    // Tests the member because the argument has already been moved into it.
    if (!song || !hasSound(clip)) {
        eng::Log::error("MusicPlayer: custom audio needs a song and a clip with sound");
        onLoadMusicError.emit();
        return;
    }
    if (audioSource) audioSource->setClip(std::move(clip));
    // Handlers run before LoadSongAudio returns and while isLoaded is still false, so they should
    // not rely on that flag.
    onLoadMusicCompleted.emit();
    isLoaded = true;
}

void MusicPlayer::LoadAudioFile(eng::Ref<eng::AudioChannel> source, const std::string& fileID) {
    eng::AudioSystem* audio = engine().services().get<eng::AudioSystem>();
    const auto file = audio ? audio->loader().musicFile(fileID) : std::nullopt;
    eng::Log::info("load from directory :: path :: {}", file ? file->string() : "MusicData/" + fileID + ".mp3");
    if (!audio) {
        eng::Log::error("MusicPlayer: audio is not installed; music file {} cannot be loaded", fileID);
        onLoadMusicError.emit();
        return;
    }
    // The callback keeps a handle to the player and the number of the load that asked. Both are
    // checked on arrival: the player may be destroyed by then, or may have moved on to another
    // song.
    auto arrived = [self = eng::Ref<MusicPlayer>(this), source = std::move(source),
                    load = currentLoad_](const eng::AudioLoad& done) {
        MusicPlayer* player = self.get();
        if (player && player->currentLoad_ == load) player->fileArrived(source, done);
    };
    audio->loader().loadMusic(fileID)->whenDone(std::move(arrived));
}

void MusicPlayer::fileArrived(const eng::Ref<eng::AudioChannel>& source, const eng::AudioLoad& load) {
    // The loader has logged why a file failed; a clip without length cannot carry the song either.
    if (!hasSound(load.clip())) {
        onLoadMusicError.emit();
        return;
    }
    if (eng::AudioChannel* channel = source.get()) channel->setClip(load.clip());
    // Set before the completion check, so that a completion handler that calls Dispose gets the
    // file clips released.
    isFileLoaded = true;
    CheckLoadCompleted();
}

// Waits one fixed step so that completion for map clips comes after LoadSongAudio has returned.
// The number is compared after the wait, since another load or a Dispose can happen in between.
eng::Routine MusicPlayer::WaitAndCheckLoaded(unsigned load) {
    co_await eng::fixedStep();
    if (load == currentLoad_) CheckLoadCompleted();
}

void MusicPlayer::CheckLoadCompleted() {
    eng::Log::info("Load song complete {}{}", holdsClip(audioSource) ? " audio 1 " : " ",
                   holdsClip(voiceSource) ? " audio 2" : "");
    if (IsAllClipsReady()) {
        onLoadMusicCompleted.emit();
        isLoaded = true;
    }
}

bool MusicPlayer::IsAllClipsReady() {
    // Once isLoaded is set this answers false, so it means "ready and not yet reported", not
    // "ready to play". That keeps a later check from emitting completion a second time for the
    // same load.
    if (!song || isLoaded) return false;
    return holdsClip(audioSource) && (!hasVoices_ || holdsClip(voiceSource));
}

void MusicPlayer::Play() {
    if (!audioSource) return;
    // Started in one call so the two tracks begin on the same sample.
    eng::AudioChannel::playTogether({audioSource.get(), hasVoices_ ? voiceSource.get() : nullptr});
}

// Both tracks are paused in one call, as they are started, so that the voices stay aligned with
// the instrumental.
void MusicPlayer::Pause() {
    eng::AudioChannel::pauseTogether({audioSource.get(), hasVoices_ ? voiceSource.get() : nullptr});
}

void MusicPlayer::ChangeTime(float time) {
    eng::AudioChannel::seekTogether({audioSource.get(), hasVoices_ ? voiceSource.get() : nullptr}, time);
}

void MusicPlayer::ChangePlaybackSpeed(float speed) {
    for (const eng::Ref<eng::AudioChannel>& channel : {audioSource, voiceSource})
        if (channel) channel->setPitch(speed);
}

void MusicPlayer::SetVolume(bool voice, float volume) {
    if (eng::AudioChannel* channel = (voice ? voiceSource : audioSource).get()) channel->setVolume(volume);
}

// Without a channel the clock reads 0, the same as at the start of a song.
float MusicPlayer::GetTime() { return audioSource ? static_cast<float>(audioSource->time()) : 0.0f; }

// Gives 0 when no clip is attached, so callers that divide by the length must test it first.
float MusicPlayer::GetLength() {
    return holdsClip(audioSource) ? static_cast<float>(audioSource->clip()->length()) : 0.0f;
}

void MusicPlayer::Dispose() {
    // Ends the load: a file still on its way must not fill a channel afterwards.
    ++currentLoad_;
    // The counter has already been raised, so pending files are cut off even when there is nothing
    // to release here.
    if (!audioSource || !isFileLoaded) return;
    for (const eng::Ref<eng::AudioChannel>& channel : {audioSource, voiceSource}) {
        if (!holdsClip(channel)) continue;
        channel->stop();
        // The samples go as soon as nobody else holds the clip.
        channel->setClip(nullptr);
    }
    // Cleared so that a second Dispose returns early and leaves alone whatever the channels hold
    // by then.
    isFileLoaded = false;
}

} // namespace tap
