#pragma once
#include "engine/core/TypeInfo.h"
#include "game/devtools/CommandInfoCache.h"

/// A console button: calls a method without arguments on its owner.
class MethodInfoCache : public CommandInfoCache {
 public:
  MethodInfoCache(std::string name, ConsoleCommand command, eng::Component* owner, const eng::MethodInfo* method)
      : CommandInfoCache(std::move(name), std::move(command), owner), Method(method) {}
  const eng::MethodInfo* Method;
  void Invoke() override;
};
