#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "game/devtools/ConsoleCommand.h"

/// The console's record of one marked member of a live component.
class CommandInfoCache {
 public:
  CommandInfoCache(std::string name, ConsoleCommand command, eng::Component* owner)
      : Name(std::move(name)), Command(std::move(command)), Owner(owner) {}
  virtual ~CommandInfoCache() = default;

  std::string Name;
  ConsoleCommand Command;
  eng::Ref<eng::Component> Owner;

  virtual void Invoke() {}
  virtual eng::Value GetValue() const { return {}; }
  virtual void SetValue(const eng::Value&) {}

 protected:
  /// The owner as its own reflected type sees it, or null once it is gone.
  void* ownerData() const;
};
