#pragma once

/// Builds the reflection tables of the views (the view base and the UI root included), so that
/// scenes can name them.
void registerUiViewTypes();
