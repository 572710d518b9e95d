/*
 * Stores a coin amount, writes it to the label if there is one, and can start the bump inherited
 * from Bumpable. The bump depends on the flag alone; the old value is not compared.
 */
#include "game/ui/protoui/CoinCounter.h"

#include <fmt/format.h>

#include "engine/core/Type.h"

const eng::TypeInfo& CoinCounter::staticType() {
  static const eng::TypeInfo& t = eng::describe<CoinCounter>("CoinCounter")
                                      .base<Bumpable>()
                                      .field<&CoinCounter::currencyText>()
                                      .hidden<&CoinCounter::_value>()
                                      .done();
  return t;
}

void CoinCounter::SetValue(float v) {
  _value = v;
  if (eng::Text* label = currencyText.get()) label->text = fmt::format("{}", v);
}

void CoinCounter::SetValue(float v, bool bump) {
  SetValue(v);
  if (bump) Bump();
}
