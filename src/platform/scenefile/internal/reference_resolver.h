#pragma once
// Object paths of a described scene, and the references that name them.

#include <vector>

#include "platform/scenefile/internal/scene_description.h"

namespace tiptoe::scenefile {

// Every object of the scene in build order (parents before children), with its path.
std::vector<FlatObject> Flatten(SceneDescription& scene);

// Sets FieldValue::target of every non-null reference. Throws SceneFileError for a path that names
// no object, or one that two objects share.
void ResolveReferences(const SceneDescription& scene, const std::vector<FlatObject>& objects);

}  // namespace tiptoe::scenefile
