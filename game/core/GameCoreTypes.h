#pragma once

/// Builds the reflection tables of the core services: the model base, the core service, the
/// controller base and the screen bases, so scenes and assets can name them.
void registerGameCoreTypes();
