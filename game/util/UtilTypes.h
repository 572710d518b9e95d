#pragma once

/// Builds the reflection tables of the utility types: ranges and the legacy save records.
void registerUtilTypes();
