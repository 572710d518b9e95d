#pragma once

namespace eng {

class World;

/// Hands a world the desktop's renderer and sound: the GL backend to its render system (drawing
/// in the window platform's context, which must be open) and SDL2_mixer as its audio. False, with
/// a logged reason, when the renderer could not be made; the world then keeps drawing nothing.
bool installDesktopBackends(World& world);

}  // namespace eng
