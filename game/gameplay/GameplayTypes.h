#pragma once
#include <vector>

namespace eng {
class TypeInfo;
}

/// The layer of breakable walls ("Wall"); wall destroyers test against its mask (1 << 8 = 256).
inline constexpr int WallLayer = 8;

/// Builds the reflection tables of every shape gameplay component (the finish line, ropes and
/// camera included) and names the wall layer, so scenes and templates can name them.
void registerGameplayTypes();
/// The shape gameplay types, the finish line's, ropes' and camera's included, in registration
/// order (the content check holds shipped content to using each component among them).
const std::vector<const eng::TypeInfo*>& gameplayTypes();
