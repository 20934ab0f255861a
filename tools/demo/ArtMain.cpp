// The art of the demo content, every picture drawn here from shapes.
#include "tools/demo/ArtCharacterClips.h"
#include "tools/demo/ArtCharacterObject.h"
#include "tools/demo/ArtCharacterSheet.h"
#include "tools/demo/ArtNoteSkin.h"
#include "tools/demo/ArtNoteTemplates.h"
#include "tools/demo/ArtPopup.h"
#include "tools/demo/ArtStage.h"
#include "tools/demo/DemoCatalogue.h"

#include <functional>
#include <future>
#include <vector>

namespace demo {

void makeArt(const std::filesystem::path& assets) {
    std::vector<std::function<void()>> jobs;
    for (const DemoCharacter& c : demoCharacters()) {
        jobs.push_back([&c, &assets] { writeCharacterSheet(c, assets); });
        jobs.push_back([&c, &assets] {
            writeCharacterClips(c.id, assets);
            writeCharacterTemplate(c, assets);
        });
    }
    for (const std::string& stage : demoStages()) jobs.push_back([&stage, &assets] { writeStageArt(stage, assets); });
    jobs.push_back([&assets] { writeNoteSkin(assets); });
    jobs.push_back([&assets] { writeNoteTemplates(assets); });
    jobs.push_back([&assets] { writePopupArt(assets); });
    // Each picture is independent: draw them side by side, then report the first failure.
    std::vector<std::future<void>> running;
    for (auto& job : jobs) running.push_back(std::async(std::launch::async, job));
    for (auto& r : running) r.get();
}

} // namespace demo
