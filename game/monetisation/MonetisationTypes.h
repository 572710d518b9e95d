#pragma once

/// Builds the reflection tables of the ad service, the analytics hub and their providers, so that
/// scenes can name them.
void registerMonetisationTypes();
