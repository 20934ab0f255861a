/*
 * Turns a JSON object tree into live scene objects in two passes. `fill` walks the tree depth
 * first, creating objects and attaching components, while `pending_` collects the attached
 * components with their JSON. `readFields` then runs over that list, so fields are read when the
 * whole copy exists and can be reached from its root. `instantiate` drives both passes and keeps
 * the root inactive until they are done. Malformed children and components are logged and skipped,
 * and the rest of the copy is still built.
 */
#include "engine/Template.h"

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <exception>
#include <vector>

namespace eng {
namespace {

// Deeper trees are cut off: bad content must not exhaust the stack.
constexpr int kMaxDepth = 64;

// Falls back per element, so [5] with fallback {1, 1, 1} gives {5, 1, 1}. A value that is not an
// array gives the whole fallback without a log line.
Vec3 readVec3(const JsonNode& value, Vec3 fallback) {
    if (!value.isArray()) return fallback;
    auto at = [&](std::size_t i, float otherwise) { return value[i].exists() ? value[i].asFloat() : otherwise; };
    return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z)};
}

// The elements of a list field; anything else but "left out" is logged and read as empty.
std::vector<JsonNode> listItems(const JsonNode& value, std::string_view key, const SceneObject& o,
                                const std::string& templatePath) {
    if (value.isArray()) return value.items();
    if (value.exists()) Log::error("{} of {} in {} is not an array", key, o.path(), templatePath);
    return {};
}

bool readActive(const JsonNode& node) { return !node["active"].exists() || node["active"].asBool(); }

// Builds one copy's objects and components, and remembers which fields each
// component reads once the whole tree exists.
class CopyBuilder {
public:
    // Keeps references to both arguments, so they must outlive the builder.
    CopyBuilder(Engine& engine, const std::string& templatePath) : engine_(engine), path_(templatePath) {}

    SceneObject* createObject(const JsonNode& node, SceneObject* parent) const {
        return engine_.createObject(node["name"].textOr("Object"), parent);
    }

    // Sets scale, rotation, components and children of `o`, but not its position or active flag.
    // Those are left to the caller, because `instantiate` treats them differently for the root.
    void fill(const JsonNode& node, SceneObject& o, int depth) {
        o.setLocalScale(readVec3(node["scale"], {1, 1, 1}));
        o.setLocalRotationZ(node["rotation"].asFloat());
        addComponents(listItems(node["components"], "components", o, path_), o);
        const std::vector<JsonNode> children = listItems(node["children"], "children", o, path_);
        // The root has depth 0, so an object at depth 64 still gets its components and loses just
        // its children.
        if (!children.empty() && depth >= kMaxDepth) {
            Log::error("Template {} nests deeper than {} objects; the rest of {} is skipped", path_, kMaxDepth,
                       o.path());
            return;
        }
        for (const JsonNode& child : children) {
            if (!child.isObject()) {
                Log::error("Child of {} in {} is not an object: {}", o.path(), path_, child.compactText());
                continue;
            }
            SceneObject* c = createObject(child, &o);
            // The copy's root is inactive, so this wakes nothing yet.
            c->setActive(readActive(child));
            c->setLocalPosition(readVec3(child["position"], {}));
            fill(child, *c, depth + 1);
        }
    }

    void readFields(SceneObject& root) const {
        for (const auto& [ref, fields] : pending_) {
            Component* c = ref.get();
            if (!c) continue;
            // Caught per component, so one that throws does not keep the later ones from reading
            // their fields.
            try {
                c->readFields(FieldReader(*fields, root, path_));
            } catch (const std::exception& e) {
                Log::error("Reading fields on {} in {} failed: {}", c->object().path(), path_, e.what());
            } catch (...) {
                Log::error("Reading fields on {} in {} failed", c->object().path(), path_);
            }
        }
    }

private:
    void addComponents(const std::vector<JsonNode>& entries, SceneObject& o) {
        for (const JsonNode& entry : entries) {
            const std::optional<std::string> type = entry["type"].asText();
            if (!entry.isObject() || !type) {
                Log::error("Component without a type on {} in {}: {}", o.path(), path_, entry.compactText());
                continue;
            }
            std::unique_ptr<Component> c = ComponentTypes::create(*type);
            if (!c) {
                Log::error("Unknown component type: {} in {}", *type, path_);
                continue;
            }
            // The JSON is held by pointer, so the template's tree must stay in place until
            // `readFields` has run.
            pending_.emplace_back(Ref<Component>(o.attach(std::move(c))), entry.raw());
        }
    }

    Engine& engine_;
    const std::string& path_;
    // In attach order: an object's components come before those of its children.
    std::vector<std::pair<Ref<Component>, const Json*>> pending_;
};

} // namespace

Template::Template(std::string path, Json tree) : path_(std::move(path)), tree_(std::move(tree)) {}

SceneObject* Template::instantiate(Engine& engine, SceneObject* parent, std::optional<Vec3> worldPosition) const {
    const JsonNode node(tree_);
    CopyBuilder builder(engine, path_);
    SceneObject* root = builder.createObject(node, parent);
    // Must come before `fill`, or components could wake before their fields are read.
    root->setActive(false);
    builder.fill(node, *root, 0);
    builder.readFields(*root);
    // Placed after the fields are read, so this position replaces one set on the root while
    // reading them.
    if (worldPosition)
        root->setWorldPosition(*worldPosition);
    else
        root->setLocalPosition(readVec3(node["position"], {}));
    root->setActive(readActive(node));
    return root;
}

} // namespace eng
