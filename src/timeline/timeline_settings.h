// The settings that change a timeline and the look of its sheet.
#pragma once

#include <cstdint>
#include <string>

namespace yorvane {

// The settings, with the defaults of a first run.
struct TTimelineSettings {
  int16_t MaxLevel = 2;      // generations above the subject (1 to 3)
  int16_t MinLevel = 2;      // generations below the subject (1 to 3)
  int16_t MaxDistance = 0;   // steps from the subject, 0 = no limit (0 to 10)
  int16_t MaxAge = 110;      // age by which a death is assumed (50 to 130)
  int16_t AdultAge = 20;     // adult age (10 to 25)
  bool ShowIso = false;      // add the Sort column to the worksheet
  bool MarkSubject = false;  // bold the subject's own descriptions in the worksheet
  std::string SheetFontName = "Calibri";
  int SheetFontSize = 12;
  uint32_t HeadTextColour = 0;         // red in the low byte, then green, then blue
  uint32_t HeadBackColour = 16777215;  // white
  std::string EventFileName;           // the historic events file; empty or missing: none
};

}  // namespace yorvane
