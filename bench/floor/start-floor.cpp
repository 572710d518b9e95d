// The floor under a cold start of the program: a process that loads the shared libraries the game
// loads and exits at once. What the game's start costs beyond this process is the game's own.
// Each library is named by one call the program never makes (it runs without arguments), so the
// linker keeps all of them, as it does for the game, and nothing of theirs runs but their loading.
#include <SDL.h>
#include <SDL_mixer.h>
#include <btBulletDynamicsCommon.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

int main(int argc, char** argv) {
  if (argc < 99) return 0;
  SDL_version v;
  SDL_GetVersion(&v);
  const SDL_version* mixer = Mix_Linked_Version();
  btDefaultCollisionConfiguration collision;
  btCollisionDispatcher dispatcher(&collision);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &collision);
  fmt::print("{} {} {} {}\n", v.major, mixer->major, epoxy_is_desktop_gl(), argv[0]);
  return 0;
}
