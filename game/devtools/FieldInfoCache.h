#pragma once
#include "engine/core/TypeInfo.h"
#include "game/devtools/CommandInfoCache.h"

/// A console slider: reads and writes a field of its owner.
class FieldInfoCache : public CommandInfoCache {
 public:
  FieldInfoCache(std::string name, ConsoleCommand command, eng::Component* owner, const eng::FieldInfo* field)
      : CommandInfoCache(std::move(name), std::move(command), owner), Field(field) {}
  const eng::FieldInfo* Field;
  eng::Value GetValue() const override;
  void SetValue(const eng::Value& value) override;
};
