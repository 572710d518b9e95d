#pragma once
#include <string>

namespace eng {
class World;
}

/// What a test driving the page needs to see of the game, as JSON: the game's state, level and
/// coins, the screen's size and safe area (what the game's SafeArea panels anchor to), and every
/// live button by name with its rectangle (screen pixels, y up from the bottom) and whether it can be
/// pressed. The browser test taps buttons where this says they are, as a player aims at them.
std::string pageProbe(eng::World& world);
