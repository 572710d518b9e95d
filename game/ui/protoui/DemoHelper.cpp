/*
 * Forwards button actions to the ProtoUIManager found through Instance(), keeping no state of its
 * own. Each call therefore throws std::runtime_error when no manager is in the scene.
 */
#include "game/ui/protoui/DemoHelper.h"

#include "engine/core/Type.h"
#include "game/ui/protoui/ProtoUIManager.h"

const eng::TypeInfo& DemoHelper::staticType() {
  // Only the three methods without parameters are registered here; the two that take a message are
  // not.
  static const eng::TypeInfo& t = eng::describe<DemoHelper>("DemoHelper")
                                      .base<eng::Component>()
                                      .method<&DemoHelper::ShowSlideTutorial>()
                                      .method<&DemoHelper::ShowSwipeTutorial>()
                                      .method<&DemoHelper::ShowSwerveTutorial>()
                                      .done();
  return t;
}

// A duration of -1 means no time limit, and 0.2 is the vertical position. The font comes from the
// manager's defaultMessageOptions.
void DemoHelper::ShowMessageAlways(const std::string& message) { ProtoUIManager::Instance().ShowMessage(message, -1, 0.2f); }

void DemoHelper::ShowMessage2s(const std::string& message) { ProtoUIManager::Instance().ShowMessage(message, 2, 0.2f); }

void DemoHelper::ShowSlideTutorial() { ProtoUIManager::Instance().ShowTutorial(TutorialType::Slide); }

void DemoHelper::ShowSwipeTutorial() { ProtoUIManager::Instance().ShowTutorial(TutorialType::Swipe); }

void DemoHelper::ShowSwerveTutorial() { ProtoUIManager::Instance().ShowTutorial(TutorialType::Swerve); }
