#include "game/flow/SceneWrapper.h"

const eng::TypeInfo& SceneWrapper::staticType() {
  static const eng::TypeInfo& t = eng::describe<SceneWrapper>("SceneWrapper")
                                      .field<&SceneWrapper::scene>("scene")
                                      .field<&SceneWrapper::world>("world")
                                      .field<&SceneWrapper::cycle>("cycle")
                                      .field<&SceneWrapper::bonus>("bonus")
                                      .field<&SceneWrapper::boss>("boss")
                                      .field<&SceneWrapper::tutorial>("tutorial")
                                      .field<&SceneWrapper::ix>("ix")
                                      .field<&SceneWrapper::order>("order")
                                      .done();
  return t;
}
