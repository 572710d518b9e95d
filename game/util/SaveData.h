#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/util/SaveDataBase.h"

/// The legacy save record: a level, coins and owned item names.
struct SaveData : SaveDataBase {
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  int32_t level = 0;
  int32_t coins = 0;
  std::vector<std::string> guns;
};
