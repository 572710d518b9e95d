#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/ClickBinding.h"
#include "game/ui/protoui/CoinCounter.h"
#include "game/ui/protoui/LevelProgress.h"
#include "game/ui/protoui/ProtoUIFontOptions.h"
#include "game/ui/protoui/ScreenFail.h"
#include "game/ui/protoui/ScreenSuccess.h"
#include "game/ui/protoui/ScreenTutorialSlide.h"
#include "game/ui/protoui/ScreenTutorialSwerve.h"
#include "game/ui/protoui/ScreenTutorialSwipe.h"
#include "game/ui/protoui/SimpleMessage.h"
#include "game/ui/protoui/TutorialType.h"

/// The prototype UI kit: placed once in a scene with its screens, counter, progress bar, confetti
/// and message below it, it offers pop-up messages, tutorial hints and level result screens. It
/// knows nothing of the game; its result-screen buttons answer through two authored call lists.
class ProtoUIManager : public eng::Component {
 public:
  ENG_REFLECTED();

  /// The single live manager; throws std::runtime_error when no scene holds one.
  static ProtoUIManager& Instance();

  std::shared_ptr<eng::Material> confettiMaterial;
  /// Called by NextButtonHit, after the result screens are hidden.
  std::vector<eng::ClickBinding> onNextLevelEvent;
  /// Called by RestartButtonHit, after the result screens are hidden.
  std::vector<eng::ClickBinding> onRestartLevelEvent;
  bool useCoins = true;
  bool useProgress = true;
  /// Confetti comes with the level-completed screen.
  bool useConfetti = true;
  /// Size and colour of the messages whose call names none.
  ProtoUIFontOptions defaultMessageOptions;

  CoinCounter* Coins() const { return _coinCounter.get(); }
  LevelProgress* Progress() const { return _levelProgress.get(); }

  /// Hides the other hints and shows this one; throws std::out_of_range for another value.
  void ShowTutorial(TutorialType type);
  void HideTutorial();
  /// Bursts the confetti in front of the main camera.
  void Confetti();
  void ShowLevelCompletedScreen(int32_t level);
  void ShowLevelFailedScreen(const std::string& reason);
  void HideLevelResultScreen();
  /// For the result screens' buttons: hide them, then run the call list.
  void NextButtonHit();
  void RestartButtonHit();

  /// Seconds of duration; -1 (or anything not above 0) keeps the message up until HideMessage.
  /// verticalAlignment 0..1 places the message's top from the bottom of its area to the top.
  void ShowMessage(const std::string& message);
  void ShowMessage(const std::string& message, float duration);
  void ShowMessage(const std::string& message, float duration, float verticalAlignment);
  void ShowMessage(const std::string& message, float duration, float verticalAlignment, const ProtoUIFontOptions& options);
  void ShowMessage(const std::string& message, const ProtoUIFontOptions& options);
  void ShowMessage(const std::string& message, float verticalAlignment, const ProtoUIFontOptions& options);
  void HideMessage();

  void onCreated() override;
  void onFrame() override;

 private:
  template <class T>
  T& require(const eng::Ref<T>& part, const char* what) const;
  void bringConfettiHome();

  static inline eng::Ref<ProtoUIManager> _instance;

  eng::Ref<ScreenFail> _failScreen;
  eng::Ref<ScreenSuccess> _successScreen;
  eng::Ref<ScreenTutorialSlide> _slideTutorial;
  eng::Ref<ScreenTutorialSwipe> _swipeTutorial;
  eng::Ref<ScreenTutorialSwerve> _swerveTutorial;
  eng::Ref<CoinCounter> _coinCounter;
  eng::Ref<LevelProgress> _levelProgress;
  eng::Ref<eng::ParticleEffect> _confetti;
  eng::Ref<SimpleMessage> _message;
  /// Where the confetti lives between bursts; it only visits the camera to be thrown from there.
  eng::Ref<eng::SceneObject> confettiHome_;
};
