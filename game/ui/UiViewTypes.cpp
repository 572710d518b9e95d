/*
 * Calls staticType on each listed view so that its table exists before a scene names it; the
 * results are dropped, since the call itself does the work. HyperView has no line of its own: the
 * views' tables refer to it as their base.
 */
#include "game/ui/UiViewTypes.h"

#include "game/ui/CoinCounterView.h"
#include "game/ui/GameControlsView.h"
#include "game/ui/HyperProgressBar.h"
#include "game/ui/LoadingView.h"
#include "game/ui/LoseView.h"
#include "game/ui/RewardedButtonPriceTag.h"
#include "game/ui/RowLayout.h"
#include "game/ui/SingleClick.h"
#include "game/ui/StartScreenPanel.h"
#include "game/ui/StartView.h"
#include "game/ui/UnlockView.h"
#include "game/ui/VictoryView.h"
#include "game/ui/WorldMarker.h"
#include "game/ui/WorldProgressBarView.h"

void registerUiViewTypes() {
  LoadingView::staticType();
  StartView::staticType();
  StartScreenPanel::staticType();
  GameControlsView::staticType();
  CoinCounterView::staticType();
  HyperProgressBar::staticType();
  WorldMarker::staticType();
  WorldProgressBarView::staticType();
  LoseView::staticType();
  VictoryView::staticType();
  UnlockView::staticType();
  RewardedButtonPriceTag::staticType();
  SingleClick::staticType();
  RowLayout::staticType();
}
