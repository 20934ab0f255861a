#pragma once
#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace eng {

class AudioSystem;

// A sound player on a scene object: one clip at a time (the song, a loop), plus any
// number of overlapping one-shots (effects). Needs installAudio() on its engine;
// without it, it stays silent and says so once. Disabling it stops it; an application
// pause holds it and the resume carries on.
class AudioChannel : public Component {
public:
    AudioChannel() = default;
    ~AudioChannel() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing and rewinds to 0.
    void setClip(std::shared_ptr<const AudioClip> clip);

    // Resumes where a pause left it; restarts a clip that is playing or has ended;
    // otherwise starts at time() (0, or where setTime put it). Refused while disabled.
    void play();
    // Holds the clip and the one-shots, keeping their positions.
    void pause();
    // Stops the clip and every one-shot, and rewinds to 0.
    void stop();
    // The clip or any one-shot is playing (an application pause does not count as a stop).
    bool isPlaying() const;

    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // 0 to 1; also scales the one-shots still playing.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Playback speed (0.5 is half speed, an octave down); at least 0; also the one-shots'.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);

    // Seconds into the clip: the song clock. Stays at the clip's length after a natural end.
    double time() const;
    // Clamped to [0, length]; at the end, a clip that does not loop ends.
    void setTime(double seconds);

    // Plays `clip` once at volume() × volumeScale, over whatever else plays here.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // The same on several channels at the same instant (a song's instrumental and voices).
    static void playTogether(std::initializer_list<AudioChannel*> channels);
    static void pauseTogether(std::initializer_list<AudioChannel*> channels);
    static void seekTogether(std::initializer_list<AudioChannel*> channels, double seconds);

protected:
    void onDisable() override { stop(); }
    void onDestroy() override { release(); }
    void onAppPause(bool paused) override;

private:
    using Voice = AudioBackend::Voice;
    struct OneShot {
        Voice voice;
        float volumeScale;
    };

    AudioBackend* backend() const;
    // The clip's voice, made on first need with this channel's settings.
    Voice clipVoice(AudioBackend& backend);
    // The backend, when this channel may start sound now (logged when not).
    AudioBackend* backendToPlay() const;
    static AudioBackend* sharedBackend(std::initializer_list<AudioChannel*> channels, bool toPlay);
    void pruneOneShots() const;
    // Voices play() starts: the clip's and the paused one-shots.
    std::vector<Voice> voicesToStart() const;
    std::vector<Voice> allVoices() const;
    void release();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    Voice voice_ = 0;
    mutable std::vector<OneShot> oneShots_;
    // The voices an application pause holds, to resume with it.
    std::vector<Voice> held_;
    mutable std::weak_ptr<AudioSystem> system_;
    mutable bool systemFound_ = false;
    mutable bool reportedNoSystem_ = false;
};

} // namespace eng
