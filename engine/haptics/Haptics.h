#pragma once
#include <vector>

namespace eng {

/// The platform's haptic feedback. This one has no device: it writes each pattern to the debug
/// log and remembers it, so tests and the desktop build can see what a phone would feel.
class Haptics {
 public:
  virtual ~Haptics() = default;
  /// One-time preparation some devices need before the first pattern.
  virtual void prepare();
  /// Plays pattern number `pattern` once.
  virtual void play(int pattern);
  bool prepared() const { return prepared_; }
  const std::vector<int>& played() const { return played_; }
  void setLogging(bool log) { log_ = log; }

 private:
  bool prepared_ = false;
  bool log_ = false;
  std::vector<int> played_;
};

}  // namespace eng
