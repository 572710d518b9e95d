/*
 * Describes the spy types to the engine and keeps the journal they share.
 */
#include "support/HookSpy.h"

#include "engine/core/Type.h"

namespace test {

const eng::TypeInfo& HookSpy::staticType() {
  static const eng::TypeInfo& t = eng::describe<HookSpy>("HookSpy").base<eng::Component>().field<&HookSpy::label>().done();
  return t;
}

const eng::TypeInfo& EarlySpy::staticType() {
  static const eng::TypeInfo& t = eng::describe<EarlySpy>("EarlySpy").base<HookSpy>().order(-100).done();
  return t;
}

const eng::TypeInfo& LateSpy::staticType() {
  static const eng::TypeInfo& t = eng::describe<LateSpy>("LateSpy").base<HookSpy>().order(100).done();
  return t;
}

std::vector<std::string>& HookSpy::journal() {
  static std::vector<std::string> j;
  return j;
}

// Calling staticType initialises its function-local static, which describes the type once, however
// often this runs.
void HookSpy::registerTypes() {
  HookSpy::staticType();
  EarlySpy::staticType();
  LateSpy::staticType();
}

std::vector<std::string> HookSpy::take() {
  std::vector<std::string> out;
  // The swap empties the journal and hands over its lines without copying them.
  out.swap(journal());
  return out;
}

void HookSpy::hook(const std::string& name) {
  // Noted before action runs, so lines that action causes come after this one.
  note(label + " " + name);
  if (action) action(name);
}

}  // namespace test
