#pragma once

/// Builds the reflection tables of the finish line, ropes, camera components, the animation curve
/// and the level completion component, so scenes and templates can name them.
void registerGameplayFinishTypes();
