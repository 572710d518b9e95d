/*
 * Describes the fields of a level entry to the engine's type system, through which
 * LevelListCheck::CheckContent fills entries from JSON.
 */
#include "game/flow/SceneWrapper.h"

#include "engine/core/Type.h"

const eng::TypeInfo& SceneWrapper::staticType() {
  // Built on the first call; later calls return the same description, so references to it stay
  // valid.
  static const eng::TypeInfo& t = eng::describe<SceneWrapper>("SceneWrapper")
                                      .field<&SceneWrapper::scene>()
                                      .field<&SceneWrapper::world>()
                                      .field<&SceneWrapper::cycle>()
                                      .field<&SceneWrapper::bonus>()
                                      .field<&SceneWrapper::boss>()
                                      .field<&SceneWrapper::tutorial>()
                                      .field<&SceneWrapper::ix>()
                                      .field<&SceneWrapper::order>()
                                      .done();
  return t;
}
