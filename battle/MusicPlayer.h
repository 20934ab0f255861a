#pragma once
#include "engine/AudioChannel.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Signal.h"

#include <memory>
#include <string>

namespace eng {
class AudioLoad;
}

namespace tap {

class MapData;
class Song;

// Plays a battle's song on two channels: the instrumental, whose position is the song clock,
// and the voices, which the judging turns down and up. Loads both from the map's clips, from
// the song's music files or from one given clip, and reports once every needed clip is there.
// The music clock owns one and drives it; the video players derive from it.
class MusicPlayer : public eng::Component {
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;
    // Connect before LoadSongAudio: a custom-audio load completes inside the call.
    using LoadMusicHandler = eng::Signal<>;

    eng::Ref<eng::AudioChannel> audioSource;
    eng::Ref<eng::AudioChannel> voiceSource;
    // Once per load, when every clip the song needs is present.
    LoadMusicHandler onLoadMusicCompleted;
    // A music file could not be loaded or holds no sound; that load never completes.
    LoadMusicHandler onLoadMusicError;
    // The song being loaded or played; never changed through here.
    std::shared_ptr<const Song> song;
    bool isLoaded = false;
    // A clip of this load came from a music file: only then does Dispose release clips.
    bool isFileLoaded = false;

    virtual void ChangeTime(float time);
    virtual void Play();
    // Custom audio: the clip is the instrumental, the song plays without voices for this load.
    virtual void LoadSongAudio(std::shared_ptr<const Song> song, Clip clip);
    // Both channels, whether or not the song has voices.
    virtual void ChangePlaybackSpeed(float speed);
    virtual void Pause();
    virtual bool IsAllClipsReady();
    // Seconds of the instrumental clip.
    virtual float GetLength();
    // From the map's clips when it carries an instrumental, else from the song's music files.
    virtual void LoadSongAudio(std::shared_ptr<const Song> song, const MapData* map);
    // The voices channel when `voice`, else the instrumental.
    virtual void SetVolume(bool voice, float volume);
    virtual void CheckLoadCompleted();
    // The song clock: the instrumental's position in seconds.
    virtual float GetTime();

    // Stops and lets go of clips that came from music files; the map's and custom clips
    // belong to their owners and stay.
    void Dispose();

    // Whether the current load plays a voices track (the song's flag, unless this load
    // has none to play).
    bool hasVoices() const { return hasVoices_; }

protected:
    void onWake() override;

private:
    // Begins a load: clears the flags and ends the previous one.
    void startLoad(std::shared_ptr<const Song> song, bool hasVoices);
    // Requests the music file `fileID` for `source`; when it arrives, checks whether the load
    // is complete. Files complete in the order they arrive.
    void LoadAudioFile(eng::Ref<eng::AudioChannel> source, const std::string& fileID);
    void fileArrived(const eng::Ref<eng::AudioChannel>& source, const eng::AudioLoad& load);
    eng::Routine WaitAndCheckLoaded(unsigned load);
    eng::AudioChannel* makeChannel(const char* name);

    bool hasVoices_ = false;
    // Counts loads (and disposes), so that what arrives for an ended load is dropped.
    unsigned currentLoad_ = 0;
};

} // namespace tap
