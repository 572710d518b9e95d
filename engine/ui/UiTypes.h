#pragma once

namespace eng {

/// Builds the reflection tables of every user-interface type, so that scenes can name them.
void registerUiTypes();

}  // namespace eng
