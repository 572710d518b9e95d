/*
 * Gathers the kit's parts from the objects below it once, on creation, and routes each request to
 * the part concerned. Missing parts are only logged at that point; later calls go through require,
 * which throws when the part is absent. Tutorials and result screens follow a hide-all, then
 * show-one order, so at most one of each group is meant to be up. Confetti is the one part that
 * moves: it is attached to the main camera for a burst, and onFrame returns it to its recorded
 * parent.
 */
#include "game/ui/protoui/ProtoUIManager.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

const eng::TypeInfo& ProtoUIManager::staticType() {
  static const eng::TypeInfo& t = eng::describe<ProtoUIManager>("ProtoUIManager")
                                      .base<eng::Component>()
                                      .hidden<&ProtoUIManager::_failScreen>()
                                      .hidden<&ProtoUIManager::_successScreen>()
                                      .hidden<&ProtoUIManager::_slideTutorial>()
                                      .hidden<&ProtoUIManager::_swipeTutorial>()
                                      .hidden<&ProtoUIManager::_swerveTutorial>()
                                      .hidden<&ProtoUIManager::_coinCounter>()
                                      .hidden<&ProtoUIManager::_levelProgress>()
                                      .hidden<&ProtoUIManager::_confetti>()
                                      .hidden<&ProtoUIManager::_message>()
                                      .field<&ProtoUIManager::confettiMaterial>()
                                      .field<&ProtoUIManager::onNextLevelEvent>()
                                      .field<&ProtoUIManager::onRestartLevelEvent>()
                                      .field<&ProtoUIManager::useCoins>()
                                      .field<&ProtoUIManager::useProgress>()
                                      .field<&ProtoUIManager::useConfetti>()
                                      .field<&ProtoUIManager::defaultMessageOptions>()
                                      .method<&ProtoUIManager::HideTutorial>()
                                      .method<&ProtoUIManager::Confetti>()
                                      .method<&ProtoUIManager::HideLevelResultScreen>()
                                      .method<&ProtoUIManager::NextButtonHit>()
                                      .method<&ProtoUIManager::RestartButtonHit>()
                                      .method<&ProtoUIManager::HideMessage>()
                                      .done();
  return t;
}

ProtoUIManager& ProtoUIManager::Instance() {
  // The cached reference is tried first, and the world is searched only when it resolves to
  // nothing. Callers get a reference and need no null check, because a failed search throws.
  ProtoUIManager* live = _instance.get();
  if (!live) {
    live = eng::world().find<ProtoUIManager>();
    _instance = live;
  }
  if (!live) throw std::runtime_error("You need to place 'ProtoUIManager' prefab into scene");
  return *live;
}

// Turns an empty part reference into an exception naming this object and the part, so the public
// operations can use the result directly.
template <class T>
T& ProtoUIManager::require(const eng::Ref<T>& part, const char* what) const {
  T* p = part.get();
  if (!p) throw std::runtime_error("ProtoUIManager on '" + object().name() + "' has no " + what + " below it");
  return *p;
}

void ProtoUIManager::onCreated() {
  eng::SceneObject& self = object();
  _successScreen = self.getInChildren<ScreenSuccess>(true);
  _failScreen = self.getInChildren<ScreenFail>(true);
  _slideTutorial = self.getInChildren<ScreenTutorialSlide>(true);
  _swipeTutorial = self.getInChildren<ScreenTutorialSwipe>(true);
  _swerveTutorial = self.getInChildren<ScreenTutorialSwerve>(true);
  _coinCounter = self.getInChildren<CoinCounter>(true);
  _levelProgress = self.getInChildren<LevelProgress>(true);
  _confetti = self.getInChildren<eng::ParticleEffect>(true);
  _message = self.getInChildren<SimpleMessage>(true);

  // A kit with a part missing still comes up with what it has; the operations that need the
  // missing part throw when called.
  std::string missing;
  auto note = [&missing](const auto& part, const char* what) {
    // Collects the names into one list, for example "fail screen, message", so that a single log
    // entry reports everything absent.
    if (!part) missing += std::string(missing.empty() ? "" : ", ") + what;
  };
  note(_slideTutorial, "slide tutorial");
  note(_swipeTutorial, "swipe tutorial");
  note(_swerveTutorial, "swerve tutorial");
  note(_failScreen, "fail screen");
  note(_successScreen, "success screen");
  note(_coinCounter, "coin counter");
  note(_levelProgress, "level progress");
  note(_confetti, "confetti effect");
  note(_message, "message");
  if (!missing.empty()) eng::Log::errorf("ProtoUIManager on '{}' is missing parts below it: {}", self.name(), missing);

  // Screens left visible in the authored scene are hidden here, so none shows before it is asked
  // for. Absent ones are skipped, not required, to let creation finish.
  for (ScreenBase* screen : std::initializer_list<ScreenBase*>{_slideTutorial.get(), _swipeTutorial.get(), _swerveTutorial.get(),
                                                               _failScreen.get(), _successScreen.get()})
    if (screen) screen->Hide();
  // Switching the counter off only deactivates its object; Coins() still returns it. The same
  // holds for Progress() and useProgress.
  if (CoinCounter* c = _coinCounter.get()) c->object().setActive(useCoins);
  if (LevelProgress* p = _levelProgress.get()) p->object().setActive(useProgress);
  if (eng::ParticleEffect* fx = _confetti.get()) {
    // The parent must be recorded before the first Confetti call, which moves the effect under the
    // camera; without it bringConfettiHome does nothing.
    confettiHome_ = fx->object().parent();
    // Left as authored when the scene gives none, rather than drawn without a material.
    if (confettiMaterial)
      for (eng::ParticleEffect* part : fx->object().getAllInChildren<eng::ParticleEffect>(true)) part->material = confettiMaterial;
  }
}

void ProtoUIManager::onFrame() { bringConfettiHome(); }

void ProtoUIManager::ShowTutorial(TutorialType type) {
  // This needs all three hints to exist, so one missing hint makes every ShowTutorial call throw,
  // even when the requested one is present.
  HideTutorial();
  switch (type) {
    case TutorialType::Slide: require(_slideTutorial, "slide tutorial").Show(); return;
    case TutorialType::Swerve: require(_swerveTutorial, "swerve tutorial").Show(); return;
    case TutorialType::Swipe: require(_swipeTutorial, "swipe tutorial").Show(); return;
  }
  // Reached only by a value outside the cases above, such as one cast from an integer. The
  // previous hint is already hidden by then.
  throw std::out_of_range("type: " + std::to_string(static_cast<int>(type)) + " is not a tutorial type");
}

void ProtoUIManager::HideTutorial() {
  require(_slideTutorial, "slide tutorial").Hide();
  require(_swipeTutorial, "swipe tutorial").Hide();
  require(_swerveTutorial, "swerve tutorial").Hide();
}

void ProtoUIManager::Confetti() {
  eng::ParticleEffect& fx = require(_confetti, "confetti effect");
  eng::Camera* camera = eng::Camera::main();
  // Checked before the effect is moved, so a failed call leaves it under its present parent.
  if (!camera) throw std::runtime_error("ProtoUIManager: confetti needs a main camera to burst in front of");
  fx.object().setParent(&camera->object(), false);
  // Its children are the other colours of the same burst.
  for (eng::ParticleEffect* part : fx.object().getAllInChildren<eng::ParticleEffect>()) part->play();
}

void ProtoUIManager::bringConfettiHome() {
  // The particles fly in world space once thrown, so the effect can leave the camera at once; a
  // camera of a level scene would otherwise take the kit's confetti with it when the level unloads.
  eng::ParticleEffect* fx = _confetti.get();
  eng::SceneObject* home = confettiHome_.get();
  if (!fx || !home || fx->object().parent() == home) return;
  // An effect that is playing but has no particles yet must stay with the camera, or its burst
  // would start from the home position. Once particles exist, or it is no longer playing, it goes
  // back.
  bool waitingToThrow = fx->isPlaying() && fx->particles().empty();
  if (!waitingToThrow) fx->object().setParent(home, false);
}

void ProtoUIManager::ShowLevelCompletedScreen(int32_t level) {
  // Clears both result screens first, so a success screen cannot overlap an earlier fail screen.
  // Both must therefore exist, even though only one is shown.
  HideLevelResultScreen();
  require(_successScreen, "success screen").Show(level);
  // Comes after the screen is shown, so if Confetti throws for want of a camera or effect, the
  // screen is already up.
  if (useConfetti) Confetti();
}

void ProtoUIManager::ShowLevelFailedScreen(const std::string& reason) {
  HideLevelResultScreen();
  require(_failScreen, "fail screen").Show(reason);
}

void ProtoUIManager::HideLevelResultScreen() {
  require(_failScreen, "fail screen").Hide();
  require(_successScreen, "success screen").Hide();
}

void ProtoUIManager::NextButtonHit() {
  // Hiding comes before the calls, so a result screen that one of them opens is not closed again
  // here.
  HideLevelResultScreen();
  // Looping over a copy lets a call change onNextLevelEvent without invalidating the iteration.
  auto calls = onNextLevelEvent;
  for (const eng::ClickBinding& call : calls) call.invoke("ProtoUIManager.onNextLevelEvent");
}

void ProtoUIManager::RestartButtonHit() {
  HideLevelResultScreen();
  // Copied for the same reason as in NextButtonHit; the two buttons differ only in the list they
  // run.
  auto calls = onRestartLevelEvent;
  for (const eng::ClickBinding& call : calls) call.invoke("ProtoUIManager.onRestartLevelEvent");
}

// The shorter overloads fill in what the caller left out: no time limit (-1), the middle of the
// area (0.5) and the default font options.
void ProtoUIManager::ShowMessage(const std::string& message) { ShowMessage(message, -1, 0.5f, defaultMessageOptions); }

void ProtoUIManager::ShowMessage(const std::string& message, float duration) {
  ShowMessage(message, duration, 0.5f, defaultMessageOptions);
}

void ProtoUIManager::ShowMessage(const std::string& message, float duration, float verticalAlignment) {
  ShowMessage(message, duration, verticalAlignment, defaultMessageOptions);
}

void ProtoUIManager::ShowMessage(const std::string& message, float duration, float verticalAlignment,
                                 const ProtoUIFontOptions& options) {
  // The other overloads end here, directly or through another one, so this is the single place
  // where a missing message part throws.
  require(_message, "message").Show(message, duration, verticalAlignment, options);
}

void ProtoUIManager::ShowMessage(const std::string& message, const ProtoUIFontOptions& options) {
  ShowMessage(message, -1, 0.5f, options);
}

// With options as the third argument, the number is the vertical position, not a duration: passing
// 0.2 places the message low and keeps it up until hidden. A timed message with its own options
// needs the four-argument form.
void ProtoUIManager::ShowMessage(const std::string& message, float verticalAlignment, const ProtoUIFontOptions& options) {
  ShowMessage(message, -1, verticalAlignment, options);
}

// Ends messages shown without a time limit; like showing one, it throws if the message part is
// missing.
void ProtoUIManager::HideMessage() { require(_message, "message").Hide(); }
