#pragma once

/// Builds the reflection tables of the prototype UI kit and its widgets, so scenes and templates
/// can name them.
void registerProtoUiTypes();
