#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"

/// "Singleton<Name>" for the C++ type.
std::string singletonTypeName(const std::type_info& type);

/// Base of components that exist once: `class HyperCore : public Singleton<HyperCore>`.
/// Instance() finds the live T in the loaded scenes, or makes one on an object of its own.
template <class T>
class Singleton : public eng::Component {
 public:
  /// "Singleton<T>"; the table exists so that T can name it as its base. Named from the C++ type,
  /// since T's own table is still being built when this one is asked for.
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Singleton<T>>(singletonTypeName(typeid(T))).template base<eng::Component>().done();
    return t;
  }

  /// The live T: the one found before while it lives, else the first live T in the loaded scenes,
  /// else a new one on an object named "<type name> (Singleton)" that is kept across scene loads.
  static T& Instance() {
    // Recursive: a T created here may ask for Instance() from its own creation hook.
    std::lock_guard lock(m_Lock);
    T* live = m_Instance.get();
    if (!live) {
      live = eng::world().template find<T>();
      m_Instance = live;
    }
    if (!live) {
      eng::World& w = eng::world();
      eng::SceneObject* o = w.createObject(T::staticType().name() + " (Singleton)");
      live = o->template add<T>();
      m_Instance = live;
      w.keepAcrossLoads(o);
    }
    return *live;
  }

 protected:
  Singleton() = default;

 private:
  static inline std::recursive_mutex m_Lock;
  static inline eng::Ref<T> m_Instance;
};
