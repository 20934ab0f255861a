#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Animator;
class AudioClip;
class Template;
} // namespace eng

namespace tap {

class Character;
class NoteMappingData;

// The stage of a battle: the root component of a map template. Everything the battle needs
// from the stage: its characters, note skin, animations, music, charts and permissions.
class MapData : public eng::Component {
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;
    using TemplatePtr = std::shared_ptr<const eng::Template>;
    using ObjectList = std::vector<eng::Ref<eng::SceneObject>>;

    eng::Ref<Character> myPlayer;
    eng::Ref<Character> opPlayer;
    eng::Ref<Character> girlFriendPlayer;
    std::vector<eng::Ref<Character>> myPlayers;
    std::vector<eng::Ref<Character>> opPlayers;
    // Each eng::Component field holds the first component of the object named; its reader casts.
    // The battle's rating popup.
    eng::Ref<eng::Component> textScoreBonusEffect;
    ObjectList listStartAnimation;
    ObjectList listEndAnimation;
    ObjectList listLoseAnimation;
    ObjectList listTick;
    TemplatePtr tapArea;
    TemplatePtr shortNote;
    TemplatePtr longNote;
    TemplatePtr tapEffect;
    Clip backgroundMusicStart;
    Clip backgroundMusicEnd;
    Clip musicInst;
    Clip musicVoice;
    // Per-difficulty chart texts: 0 easy, 1 normal, 2 hard.
    std::vector<std::string> noteDatas;
    std::shared_ptr<const NoteMappingData> noteMappingData;
    // The music-video surface.
    eng::Ref<eng::Component> videoPlayer;
    bool isSiteVideoOnly = false;
    float enemyDamage = 0;
    int maxHealth = 0;
    bool isAllowChangeCharacter = true;
    bool isAllowSwapPosition = true;
    eng::Ref<eng::Animator> animCustomGameOver;
    // The timed map switcher of a medley map.
    eng::Ref<eng::Component> allModLoader;

    void readFields(const eng::FieldReader& fields) override;

    // `a` takes `b`'s place on the stage (parent, foot position, sorting order) and `b` takes
    // `a`'s. With keepScale each takes the other's scale times the ratio of their selection
    // scales, mirrored when exactly one is drawn for the hero's side; without, each is mirrored.
    void SwapCharacter(Character* a, Character* b, bool keepScale);
    // Exchanges the player's and the opponent's main characters, for play as the opponent.
    void SwapCharacter();
    Character* GetMyPlayer(const std::string& tag) const;
    Character* GetOpPlayer(const std::string& tag) const;

    // The instrumental track a map template's root would carry, read without building the map.
    static Clip ReadMusicInst(eng::Engine& engine, const eng::Template& map);

private:
    // Each entry is a chart object, kept as its text, or "res:<text asset>".
    void readNoteDatas(const eng::FieldReader& fields);
};

} // namespace tap
