#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/ProtoUIFontOptions.h"

/// A pop-up message on a text label of its own object: it pops in, stays for a while or until
/// hidden, and shrinks away.
class SimpleMessage : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Shows message for duration seconds (0 or less: until Hide), its top at verticalAlignment
  /// (0 bottom .. 1 top) of its rectangle's pivot, in the given size and colour.
  void Show(const std::string& message, float duration, float verticalAlignment, const ProtoUIFontOptions& options);
  /// Shrinks the message away; the label is disabled once it has gone.
  void Hide();

  /// Seconds the message has left; 0 when idle.
  float elapsedTime() const { return _elapsedTime; }

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  eng::Text* label();
  /// Only one pop or shrink runs at a time: a shrink left running would switch a newer message off.
  void stopAnimation();

  eng::Ref<eng::Text> _textfield;
  float _elapsedTime = 0;
  eng::TweenHandle scaleTween_;
};
