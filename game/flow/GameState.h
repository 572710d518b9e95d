/*
 * Defines the states GameModel moves between and the text name of each. The values run from 0 to
 * 14 without a gap, and the names stand in the same order, so a value is also the position of its
 * name.
 */
#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// The states of the game; screens and the analytics hook react to each change.
enum class GameState {
  Loading = 0,
  StartMenu = 1,
  TutorialStep1Started = 2,
  TutorialStep1Completed = 3,
  TutorialStep1Failed = 4,
  TutorialStep2Started = 5,
  TutorialStep2Completed = 6,
  TutorialStep2Failed = 7,
  // The one state in which GameModel adds to the score or lets a level finish.
  Game = 8,
  LevelCompleted = 9,
  LevelFailed = 10,
  ItemUnlocked = 11,
  Advertisement = 12,
  Shop = 13,
  // GameModel starts in this state and returns to it on Reset; a zero-initialised value would be
  // Loading instead.
  Unknown = 14,
};

template <>
struct eng::EnumNames<GameState> {
  static constexpr std::string_view typeName = "GameState";
  // A new state needs its name at the matching position and a larger size; with the size raised
  // but a name left out, the last entry would silently be empty.
  static constexpr std::array<std::string_view, 15> names = {"Loading",
                                                             "StartMenu",
                                                             "TutorialStep1Started",
                                                             "TutorialStep1Completed",
                                                             "TutorialStep1Failed",
                                                             "TutorialStep2Started",
                                                             "TutorialStep2Completed",
                                                             "TutorialStep2Failed",
                                                             "Game",
                                                             "LevelCompleted",
                                                             "LevelFailed",
                                                             "ItemUnlocked",
                                                             "Advertisement",
                                                             "Shop",
                                                             "Unknown"};
};
