/*
 * Writes the JSON clips that time a singer's frames and the state machine that switches between
 * them. The two meet through names: clipPath gives both the file to write and the "res:" reference
 * in a state, so a clip renamed on one side must be renamed on the other. Directions 0 to 3 are
 * the arrows and 4 to 7 their alternatives, which have sing clips of their own but share the hold
 * and miss clips.
 */
#include "tools/demo/ArtCharacterClips.h"

#include "tools/demo/ArtCharacterSheet.h"
#include "tools/demo/DemoCatalogue.h"

#include "engine/Json.h"

#include <string_view>
#include <utility>
#include <vector>

namespace demo {
namespace {

using eng::Json;

// Idle and hold loops last one second at speed 1; the character scales them to a beat.
constexpr double kLoopLength = 1.0;
constexpr double kPoseLength = 0.5;
constexpr int kDirections = 8;

// Builds a clip with a single curve that swaps the sprite; a key's value is the atlas path, `#`
// and the frame name.
Json spriteClip(const std::string& id, double length, bool loop, const std::vector<std::pair<double, std::string>>& keys) {
    Json list = Json::array();
    for (const auto& [t, frame] : keys) list.push_back({{"t", t}, {"v", characterAtlas(id) + "#" + frame}});
    return {{"length", length}, {"loop", loop}, {"curves", Json::array({{{"property", "sprite"}, {"keys", list}}})}};
}

void writeClip(const std::filesystem::path& assets, const std::string& id, const std::string& name, const Json& clip) {
    writeFile(assets / (clipPath(id, name) + ".json"), clip.dump(1) + "\n");
}

Json trigger(const std::string& name) { return {{"name", name}, {"type", "trigger"}}; }

Json when(const std::string& from, const std::string& to, const std::string& triggerName) {
    return {{"from", from}, {"to", to}, {"conditions", Json::array({{{"parameter", triggerName}, {"mode", "if"}}})}};
}

// Carries an exit time and no condition, so no trigger is needed to get back from a sing or miss
// pose.
Json afterClip(const std::string& from, const std::string& to) {
    return {{"from", from}, {"to", to}, {"exitTime", 1}};
}

// Declares the parameters that the states and transitions below refer to by name: 2 for the bob, 4
// x 8 triggers and 8 hold speeds, 42 in all. A name spelled differently in one place would break
// the link.
Json controller(const std::string& id) {
    Json parameters = Json::array({trigger("Idle"), {{"name", "IdleSpeed"}, {"type", "float"}, {"default", 1}}});
    for (const std::string_view prefix : {"Sing", "SingLongStart", "SingLongEnd", "MissNote"})
        for (int d = 0; d < kDirections; ++d) parameters.push_back(trigger(std::string(prefix) + std::to_string(d)));
    for (int d = 0; d < kDirections; ++d)
        parameters.push_back({{"name", "SingLongSpeed" + std::to_string(d)}, {"type", "float"}, {"default", 1}});

    Json states = Json::array({{{"name", "Idle"}, {"clip", "res:" + clipPath(id, "idle")}, {"speedParameter", "IdleSpeed"}}});
    // The beat restarts the bob, so its low point lands on the beat.
    Json transitions = Json::array({when("Idle", "Idle", "Idle")});
    // Direction 5 gives the states Sing5, SingLong5 and Miss5. `d % 4` picks arrow 1, so Sing5
    // plays that arrow's singAlt clip while the other two play the same clips as direction 1.
    for (int d = 0; d < kDirections; ++d) {
        const std::string n = std::to_string(d), arrow = kDirectionNames[d % 4];
        const std::string sing = "Sing" + n, hold = "SingLong" + n, miss = "Miss" + n;
        states.push_back({{"name", sing}, {"clip", "res:" + clipPath(id, (d < 4 ? "sing" : "singAlt") + arrow)}});
        // The hold clip loops, so unlike sing and miss it gets no afterClip transition and needs a
        // trigger to leave.
        states.push_back({{"name", hold},
                          {"clip", "res:" + holdClipPath(id, d)},
                          {"speedParameter", "SingLongSpeed" + n}});
        states.push_back({{"name", miss}, {"clip", "res:" + clipPath(id, "miss" + arrow)}});
        // Starts from "any", so a new note can cut into a pose, a hold or a miss without passing
        // through Idle.
        transitions.push_back(when("any", sing, "Sing" + n));
        transitions.push_back(when("any", hold, "SingLongStart" + n));
        transitions.push_back(when("any", miss, "MissNote" + n));
        // A released hold settles in the arrow's pose before the bob comes back.
        transitions.push_back(when(hold, sing, "SingLongEnd" + n));
        transitions.push_back(afterClip(sing, "Idle"));
        transitions.push_back(afterClip(miss, "Idle"));
    }
    return {{"parameters", parameters}, {"default", "Idle"}, {"states", states}, {"transitions", transitions}};
}

} // namespace

std::string clipPath(const std::string& characterId, const std::string& clip) { return "anim/" + characterId + "/" + clip; }
std::string controllerPath(const std::string& characterId) { return clipPath(characterId, "controller"); }
std::string holdClipPath(const std::string& characterId, int direction) {
    return clipPath(characterId, std::string("singLong") + kDirectionNames[direction % 4]);
}

void writeCharacterClips(const std::string& id, const std::filesystem::path& assets) {
    std::vector<std::pair<double, std::string>> idle;
    // Keys are spread evenly from 0 with none at the loop's end, where the first frame returns:
    // four frames would fall at 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < kIdleFrames; ++i) idle.push_back({kLoopLength * i / kIdleFrames, idleFrame(i)});
    writeClip(assets, id, "idle", spriteClip(id, kLoopLength, true, idle));
    for (int d = 0; d < 4; ++d) {
        const std::string arrow = kDirectionNames[d];
        writeClip(assets, id, "sing" + arrow, spriteClip(id, kPoseLength, false, {{0, singFrame(d, 0)}, {0.1, singFrame(d, 1)}}));
        // The alternative sings open with the held-note face before the pose.
        writeClip(assets, id, "singAlt" + arrow,
                  spriteClip(id, kPoseLength, false, {{0, holdFrame(d, 0)}, {0.12, singFrame(d, 0)}, {0.22, singFrame(d, 1)}}));
        writeClip(assets, id, "singLong" + arrow,
                  spriteClip(id, kLoopLength, true, {{0, holdFrame(d, 0)}, {kLoopLength / 2, holdFrame(d, 1)}}));
        writeClip(assets, id, "miss" + arrow, spriteClip(id, kPoseLength, false, {{0, missFrame(d)}}));
    }
    writeFile(assets / (controllerPath(id) + ".json"), controller(id).dump(1) + "\n");
}

} // namespace demo
