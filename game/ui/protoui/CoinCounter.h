#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/Bumpable.h"

/// A coin display that bumps when its value changes.
class CoinCounter : public Bumpable {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Text> currencyText;

  /// Shows v in its shortest decimal form (125, 12.5).
  void SetValue(float v);
  /// The same, then a bump when asked.
  void SetValue(float v, bool bump);

 private:
  float _value = 0;
};
