#pragma once
#include <vector>

namespace eng {
class TypeInfo;
}

/// Builds the reflection tables of the scenery and effect components, so scenes can name them.
void registerSceneryTypes();
/// The scenery and effect types, in registration order (the content check holds shipped content to
/// using each of them).
const std::vector<const eng::TypeInfo*>& sceneryTypes();
