#pragma once

/// Builds the reflection tables of the developer tools.
void registerDevtoolsTypes();
