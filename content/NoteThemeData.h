#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>

namespace eng {
class Template;
}

namespace tap {

// The parts of a note-skin template, put in place of the map's own when the player chose the
// skin. Template fields: "tapArea" ("#/Path", the skin's tap line), "shortNote" and
// "longNote" ("res:notes/x").
class NoteThemeData : public eng::Component {
public:
    eng::Ref<eng::SceneObject> tapArea;
    std::shared_ptr<const eng::Template> shortNote;
    std::shared_ptr<const eng::Template> longNote;

    void readFields(const eng::FieldReader& fields) override;
};

} // namespace tap
