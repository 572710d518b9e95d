#pragma once

/// Builds the reflection tables of the scenery and effect components, so scenes can name them.
void registerSceneryTypes();
