/*
 * Asks each component class of the kit for its type description, which is what gets the
 * description built. The staticType methods of SafeArea, SimpleMessage and the screens keep theirs
 * in a function-local static, so the first call builds it and a repeated call returns the same
 * one.
 */
#include "game/ui/protoui/ProtoUiTypes.h"

#include "game/ui/protoui/BumpOnClick.h"
#include "game/ui/protoui/Bumpable.h"
#include "game/ui/protoui/CoinCounter.h"
#include "game/ui/protoui/DemoHelper.h"
#include "game/ui/protoui/LevelProgress.h"
#include "game/ui/protoui/MultiImageProgressbar.h"
#include "game/ui/protoui/ProgressbarBase.h"
#include "game/ui/protoui/ProtoUIFontOptions.h"
#include "game/ui/protoui/ProtoUIManager.h"
#include "game/ui/protoui/SafeArea.h"
#include "game/ui/protoui/ScreenBase.h"
#include "game/ui/protoui/ScreenFail.h"
#include "game/ui/protoui/ScreenSuccess.h"
#include "game/ui/protoui/ScreenTutorialSlide.h"
#include "game/ui/protoui/ScreenTutorialSwerve.h"
#include "game/ui/protoui/ScreenTutorialSwipe.h"
#include "game/ui/protoui/SimpleMessage.h"
#include "game/ui/protoui/TabView.h"

void registerProtoUiTypes() {
  Bumpable::staticType();
  CoinCounter::staticType();
  ProgressbarBase::staticType();
  MultiImageProgressbar::staticType();
  LevelProgress::staticType();
  BumpOnClick::staticType();
  TabView::staticType();
  SafeArea::staticType();
  ProtoUIFontOptions::staticType();
  // ScreenBase goes ahead of the five screens that name it as their base. A new component of the
  // kit needs its own line in this list.
  ScreenBase::staticType();
  ScreenFail::staticType();
  ScreenSuccess::staticType();
  ScreenTutorialSlide::staticType();
  ScreenTutorialSwerve::staticType();
  ScreenTutorialSwipe::staticType();
  SimpleMessage::staticType();
  ProtoUIManager::staticType();
  DemoHelper::staticType();
}
