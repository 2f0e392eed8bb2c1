// Scene and prefab files: JSON (comments allowed), format 1.
//
//   {"format": 1,
//    "settings": {...},                        // read by systems (fog, ambient light)
//    "objects": [
//      {"id": "door", "name": "Door", "tag": "Puerta", "layer": "Default", "active": true,
//       "position": [0, 0, 2], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "prefab": "prefabs/door.json",         // optional: copy of that prefab's single root
//       "overrides": {"Hinge/Leaf": {...}},     // optional: per child path, same keys as an object
//       "components": [{"type": "IT_Puerta", "enabled": true, "velocidad": 2, "OnOpen": [...]}],
//       "children": [ ...objects... ]}]}
//
// "parent": "id" places an object under another one listed anywhere in the file. References are
// "#id" or "#id/Type"; inside a prefab they name the prefab's own ids.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace eng {

class World;
class SceneObject;

constexpr int kSceneFormat = 1;

struct BuiltObjects {
    std::vector<SceneObject*> roots;
    std::map<std::string, SceneObject*> ids;
};

// Builds every object of doc without running any lifecycle; the caller activates the roots.
// External references (ids not in the file) go through outside, given for copies: their ids are
// run-time uids, so their objects are labelled by name in messages and event names.
// Throws ContentError naming the file, the object and the field.
BuiltObjects BuildObjects(World& w, const json& doc, const std::string& file, int scene,
                          const std::function<SceneObject*(const std::string&)>& outside = {});

// Writes objects (with their hierarchies) in the file format. References to objects among them
// are written with their uid; so are references outside them.
json SaveObjects(const std::vector<const SceneObject*>& roots);
// The same with each object's id (and every reference to it) given by idOf, and layers by the
// project's names: a scene file that reads back as it is (prefab copies are written whole).
json SaveObjects(const std::vector<const SceneObject*>& roots,
                 const std::function<std::string(const SceneObject*)>& idOf);

// Reads and parses a content file with its format checked. Throws ContentError.
json ReadSceneDocument(World& w, const std::string& relativePath);
// The same for a file's text; touches nothing else, so it may run off the main thread.
json ParseSceneDocument(const std::string& text, const std::string& relativePath);

}  // namespace eng
