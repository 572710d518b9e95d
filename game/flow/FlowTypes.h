#pragma once

/// Builds the reflection tables of the game flow: the game, globals and victory models, the game
/// controller, the level loader and its level entries, and the level completion component.
void registerFlowTypes();
