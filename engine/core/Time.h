#pragma once
#include <cstdint>

namespace eng {

/// Game time (scaled), real time and frame time of the running frame loop, in seconds.
class Time {
 public:
  /// Seconds of game time since start; stands still while the time scale is 0.
  static double gameTime() { return gameTime_; }
  /// Seconds of real time since start (simulated in headless runs).
  static double realTime() { return realTime_; }
  /// Game seconds this frame took.
  static float frameTime() { return frameTime_; }
  /// Real seconds this frame took.
  static float realFrameTime() { return realFrameTime_; }
  /// Seconds of game time per physics step.
  static float physicsStep() { return physicsStep_; }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  /// Frames completed since start.
  static int64_t frameCount() { return frameCount_; }
  /// Frames per second the game asks for; a windowed run paces itself by it.
  static int targetFrameRate() { return targetFrameRate_; }
  static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  friend class World;
  friend class TimeTestAccess;
  static void reset();
  static inline double gameTime_ = 0;
  static inline double realTime_ = 0;
  static inline float frameTime_ = 0;
  static inline float realFrameTime_ = 0;
  static inline float physicsStep_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline int64_t frameCount_ = 0;
  static inline int targetFrameRate_ = 60;
};

}  // namespace eng
