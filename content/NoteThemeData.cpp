/*
 * Reads a note skin's fields: the tap line is a reference to a scene object, while the two notes
 * are templates loaded here, each left null when its field names no asset.
 */
#include "content/NoteThemeData.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Template.h"

namespace tap {

void NoteThemeData::readFields(const eng::FieldReader& fields) {
    tapArea = fields.ref<eng::SceneObject>("tapArea");
    if (auto path = fields.asset("shortNote")) shortNote = engine().content().loadTemplate(*path);
    if (auto path = fields.asset("longNote")) longNote = engine().content().loadTemplate(*path);
}

} // namespace tap
