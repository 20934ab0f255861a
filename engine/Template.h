#pragma once
#include "engine/Json.h"
#include "engine/Vec.h"

#include <optional>
#include <string>

namespace eng {

class Engine;
class SceneObject;

// An object tree kept as JSON, copied into the scene on demand:
//   {"name":"Panel","active":true,"position":[x,y,z],"scale":[x,y,z],"rotation":deg,
//    "components":[{"type":"TypeName", ...its fields...}],"children":[ ...same shape... ]}
// Every key is optional (name "Object", active, position 0, scale 1, rotation 0).
// Only component types registered in ComponentTypes are created.
class Template {
public:
    // `path` names the template in log lines.
    Template(std::string path, Json tree);

    const std::string& path() const { return path_; }
    const Json& tree() const { return tree_; }

    // Builds a fresh copy under `parent` (a root of the active scene when null): the
    // whole tree is built inactive, every component reads its fields, the root gets
    // its position (`worldPosition` when given), and only then does the root take its
    // active flag, which wakes the copy inside this call (unless a scene is being built).
    SceneObject* instantiate(Engine& engine, SceneObject* parent = nullptr,
                             std::optional<Vec3> worldPosition = {}) const;

private:
    std::string path_;
    Json tree_;
};

} // namespace eng
