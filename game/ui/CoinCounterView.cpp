/*
 * Displays the player's coins during play and in the shop. State changes decide whether the view
 * is shown, and both money events lead to one handler that rewrites the text from the model. The
 * view stores no amount of its own, so the text depends on the model alone.
 */
#include "game/ui/CoinCounterView.h"

#include "engine/core/Type.h"
#include "game/flow/GameModel.h"
#include "game/util/IntEx.h"

const eng::TypeInfo& CoinCounterView::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<CoinCounterView>("CoinCounterView").base<HyperView>().field<&CoinCounterView::Text>().done();
  return t;
}

void CoinCounterView::onBeforeFirstFrame() {
  if (!GameModel) return;
  GameModel->StateChangedEvent.subscribe(this, &CoinCounterView::GameModelStateChangedEvent);
  GameModel->MoneyChangedEvent.subscribe(this, &CoinCounterView::GameModelMoneyChangedEvent);
  GameModel->LevelMoneyChangedEvent.subscribe(this, &CoinCounterView::GameModelMoneyChangedEvent);
}

// Mirrors the three subscriptions one for one; an event added there needs its counterpart here.
void CoinCounterView::onDestroyed() {
  if (!GameModel) return;
  GameModel->StateChangedEvent.unsubscribe(this, &CoinCounterView::GameModelStateChangedEvent);
  GameModel->MoneyChangedEvent.unsubscribe(this, &CoinCounterView::GameModelMoneyChangedEvent);
  GameModel->LevelMoneyChangedEvent.unsubscribe(this, &CoinCounterView::GameModelMoneyChangedEvent);
}

// Writes the current amount on showing, without waiting for the next money event. The 0 is a
// dummy, as the handler ignores its argument.
void CoinCounterView::OnShow() { GameModelMoneyChangedEvent(0); }

void CoinCounterView::GameModelStateChangedEvent() {
  if (GameModel->State == GameState::Game || GameModel->State == GameState::Shop) Show();
  else Hide();
}

void CoinCounterView::GameModelMoneyChangedEvent(int32_t) {
  if (!GameModel || !Text) return;
  // The coins held: a platform's coins are banked into Money as they are counted for the level,
  // so adding LevelMoney would count them twice.
  Text->text = IntEx::KiloFormat(GameModel->Money);
}
