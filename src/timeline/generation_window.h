// The generations around the subject whose records a timeline takes in: the one rule of the walk, the life
// events and the chart.
#pragma once

#include "timeline/timeline_settings.h"

namespace yorvane {

struct TGenerationWindow {
  int Above = 0;  // generations above the subject
  int Below = 0;  // generations below the subject

  static TGenerationWindow Of(const TTimelineSettings& settings) { return {settings.MaxLevel, settings.MinLevel}; }

  // Whether a record at a level (generations above the subject; negative below) is within the window.
  bool Holds(int level) const { return level <= Above && level >= -Below; }
  // The window of the walk, one wider on each side than the window of the entries: the grandparents'
  // siblings are reached through the grandparents' parents even when the grandparents' own entries are not
  // added.
  TGenerationWindow OfWalk() const { return {Above + 1, Below + 1}; }
};

}  // namespace yorvane
