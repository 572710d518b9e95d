#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/util/SaveDataBase.h"

/// The legacy save record: a level, coins and owned item names.
struct SaveData : SaveDataBase {
  ENG_REFLECTED();

  int32_t level = 0;
  int32_t coins = 0;
  std::vector<std::string> guns;
};
