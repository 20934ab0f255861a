#pragma once
#include "core/FakeProgress.h"
#include "engine/Component.h"
#include "engine/EventList.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Image;
class Text;
} // namespace eng

namespace tap {

// The scene-change overlay: made once from its template, kept across scene loads, shown
// while a screen change or a song launch waits, with a percentage that creeps up by itself.
// Template type "SceneLoading".
class SceneLoading : public eng::Component {
public:
    // The overlay, copied from "SceneLoadingCanvas" the first time; none (logged) when the
    // template is missing.
    static SceneLoading* Instance();

    // Shows the overlay from 0%, with a picture drawn from loadingSprites when there is one.
    void StartLoading();
    // 100%, then hides after animTime.
    void EndLoading();
    // Puts the caller's text on the label for the rest of this load.
    void ShowCustomLoadingText(const std::string& text);

    void readFields(const eng::FieldReader& fields) override;

    eng::Ref<eng::Text> loadingText;
    eng::Ref<eng::SceneObject> bg;
    eng::Ref<eng::SceneObject> content;
    // Fired as hiding starts, so a hide animation can play during animTime.
    eng::EventList onHide;
    float animTime = 0.2f;
    eng::Ref<eng::Image> loadingImage;
    std::vector<std::shared_ptr<const eng::Sprite>> loadingSprites;

protected:
    void onWake() override;
    void onStart() override;
    void onStep() override;

private:
    eng::Routine hide();
    void setShown(bool shown);
    void writeLabel(const std::string& text);

    FakeProgress progress_;
    static inline eng::Ref<SceneLoading> instance_;
};

} // namespace tap
