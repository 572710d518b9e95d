/*
 * Demangles a type's name for use in messages, falling back to the raw name on failure. The
 * demangler allocates with malloc, hence std::free as deleter.
 */
#include "game/core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string singletonTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return "Singleton<" + std::string(status == 0 && name ? name.get() : type.name()) + ">";
}
