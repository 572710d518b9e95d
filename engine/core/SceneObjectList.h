#pragma once
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"

namespace eng {

class SceneObject;

/// A scene object's children or a scene's roots, in order. A clone makes a list for every object
/// of its tree that has children: the list's block comes from the pool.
using SceneObjectList = std::vector<std::unique_ptr<SceneObject>, PoolAllocator<std::unique_ptr<SceneObject>>>;

}  // namespace eng
