#pragma once

namespace eng {

/// Builds the reflection tables of every physics component, so scenes can name them.
void registerPhysicsTypes();

}  // namespace eng
