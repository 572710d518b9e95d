#pragma once

/// Builds the reflection tables of the game-state spine and the utility types (models, core
/// services, ranges, the legacy save records), so scenes and assets can name them.
void registerGameCoreTypes();
