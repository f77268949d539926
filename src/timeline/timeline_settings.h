// The settings that change a timeline and the look of its sheet, and the limits of the numbers among them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "family/date_forms.h"
#include "family/subject_list.h"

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
  int SheetFontSize = 12;              // points (1 to 400)
  uint32_t HeadTextColour = 0;         // red in the low byte, then green, then blue (0 to 16777215)
  uint32_t HeadBackColour = 16777215;  // white
  std::string EventFileName;           // the historic events file; empty or missing: none
  bool ReadEveryDateForm = false;      // read dates in every form real files write, not the usual forms alone
  bool NameRelationships = false;      // name every relative's relationship exactly ("first cousin once removed")
  bool TidyNames = false;              // tidy names, places and occupations in the sentences
  bool ListEveryone = false;           // list every individual as a subject
  bool ChartInWebPage = false;         // a saved web page shows the lifeline chart below its table
};

// The forms in which a load with these settings reads the file's dates.
inline TDateForms DateFormsOf(const TTimelineSettings& settings) {
  return settings.ReadEveryDateForm ? TDateForms::Every : TDateForms::Usual;
}

// Who a load with these settings lists as subjects, and how the lines read.
inline TSubjectRules SubjectRulesOf(const TTimelineSettings& settings) {
  return {settings.ListEveryone, settings.TidyNames};
}

// Turns on every setting that makes the rows readable (the Options dialog's switch, --readable).
inline void MakeReadable(TTimelineSettings& settings) {
  settings.NameRelationships = settings.TidyNames = settings.ListEveryone = true;
}
inline bool IsReadable(const TTimelineSettings& settings) {
  return settings.NameRelationships && settings.TidyNames && settings.ListEveryone;
}

// One number of the settings: its limits, its key in the settings file and its command-line option. The
// options dialog offers the numbers within the limits, the command line refuses any other, and a settings
// file's number outside them is taken as the nearer limit.
struct TNumberSetting {
  const char* IniKey;     // in the settings file's "settings" section: "maxlevel"
  const char* CliOption;  // "--max-level"
  long Low;
  long High;
  // What --help says of it: the What, the limits, the After and the default ("generations above the
  // subject, 1 to 3 (default 2)"; "steps from the subject, 0 to 10; 0 means no limit (default 0)").
  const char* What;
  const char* After;
  long (*Get)(const TTimelineSettings&);
  void (*Set)(TTimelineSettings&, long);

  // The value of a first run.
  long Default() const { return Get(TTimelineSettings{}); }
  bool Holds(long value) const { return value >= Low && value <= High; }
  // The value, or the nearer limit when it is outside them.
  long Clamp(long value) const { return value < Low ? Low : value > High ? High : value; }
};

namespace setting_detail {
template <auto Member>
long Get(const TTimelineSettings& settings) {
  return static_cast<long>(settings.*Member);
}
template <auto Member>
void Set(TTimelineSettings& settings, long value) {
  settings.*Member = static_cast<std::remove_cvref_t<decltype(settings.*Member)>>(value);
}
template <auto Member>
constexpr TNumberSetting Number(const char* iniKey, const char* cliOption, long low, long high, const char* what,
                                const char* after = "") {
  return {iniKey, cliOption, low, high, what, after, &Get<Member>, &Set<Member>};
}
}  // namespace setting_detail

// The numbers of the settings, each once.
namespace settings {
inline constexpr TNumberSetting MaxLevel = setting_detail::Number<&TTimelineSettings::MaxLevel>(
    "maxlevel", "--max-level", 1, 3, "generations above the subject");
inline constexpr TNumberSetting MinLevel = setting_detail::Number<&TTimelineSettings::MinLevel>(
    "minlevel", "--min-level", 1, 3, "generations below the subject");
inline constexpr TNumberSetting MaxDistance = setting_detail::Number<&TTimelineSettings::MaxDistance>(
    "maxdistance", "--max-distance", 0, 10, "steps from the subject", "; 0 means no limit");
inline constexpr TNumberSetting MaxAge = setting_detail::Number<&TTimelineSettings::MaxAge>(
    "maxage", "--max-age", 50, 130, "age by which a death is assumed");
inline constexpr TNumberSetting AdultAge = setting_detail::Number<&TTimelineSettings::AdultAge>(
    "adultage", "--adult-age", 10, 25, "adult age");
inline constexpr TNumberSetting SheetFontSize = setting_detail::Number<&TTimelineSettings::SheetFontSize>(
    "fontsize", "--font-size", 1, 400, "size of that font");
inline constexpr TNumberSetting HeadTextColour = setting_detail::Number<&TTimelineSettings::HeadTextColour>(
    "headtext", "--head-text-colour", 0, 16777215, "colour of the heading text", ", red in the low byte");
inline constexpr TNumberSetting HeadBackColour = setting_detail::Number<&TTimelineSettings::HeadBackColour>(
    "headbkgrnd", "--head-back-colour", 0, 16777215, "colour of the heading background");
}  // namespace settings

// Every number of the settings.
std::span<const TNumberSetting* const> NumberSettings();

}  // namespace yorvane
