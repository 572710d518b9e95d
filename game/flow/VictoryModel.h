#pragma once
#include <cstdint>

#include "game/core/HyperModel.h"

/// A leftover model with one counter; nothing in the game reads or saves it.
class VictoryModel : public HyperModel {
 public:
  ENG_REFLECTED();

  int32_t MoneyEarned = 0;

  void Reset() override { MoneyEarned = 0; }
};
