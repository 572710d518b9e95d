/*
 * Lists a scene's objects depth first, using its own stack instead of recursion.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace eng {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::allObjects() const {
  std::vector<SceneObject*> out;
  std::vector<SceneObject*> stack;
  // Pushed last to first so they pop in stored order: root A with children B and C, then root D,
  // gives A, B, C, D.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
  }
  return out;
}

}  // namespace eng
