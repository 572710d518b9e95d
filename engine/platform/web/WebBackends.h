#pragma once
#include <memory>

namespace eng {

class Platform;
class World;

/// The browser's platform (the page's canvas), or null with a logged reason.
std::unique_ptr<Platform> makeWebPlatform();

/// Hands a world the browser's renderer, sound and vibration, and copies every save to the
/// browser's storage once written. False, with a logged reason, when the renderer could not be
/// made; the world then draws nothing.
bool installWebBackends(World& world);

/// Copies the data folder to the browser's storage now (or right after a copy under way; at once
/// beside it when the page is closing).
void syncWebFiles(bool atOnce = false);

}  // namespace eng
