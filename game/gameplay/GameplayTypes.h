#pragma once

/// The layer of breakable walls ("Wall"); wall destroyers test against its mask (1 << 8 = 256).
inline constexpr int WallLayer = 8;

/// Builds the reflection tables of every shape gameplay component (the finish line, ropes and
/// camera included) and names the wall layer, so scenes and templates can name them.
void registerGameplayTypes();
