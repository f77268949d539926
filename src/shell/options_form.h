// The options dialog: edits the timeline settings in place, each change at once; the events file is also
// written to the settings file the moment it is chosen.
#pragma once

#include <QDialog>

#include "timeline/timeline_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace yorvane {

class TDialogs;
class THelpSystem;
class TSettingsStore;

// A list of historic events that comes with the program: its caption in the options and its file, which
// sits beside the executable.
struct TBundledEventList {
  const char* Caption;
  const char* FileName;
};
extern const TBundledEventList BundledEventLists[3];
// The full path of a bundled list.
QString BundledEventListPath(const TBundledEventList& list);

class TOptionsForm : public QDialog {
 public:
  TOptionsForm(QWidget* parent, TTimelineSettings& settings, const TSettingsStore& store, TDialogs& dialogs,
               THelpSystem& help);

  // Shows the current settings in the labels and the heading sample.
  void RefreshView();

  void MaxLevelOptChange(int item);
  void MinLevelOptChange(int item);
  void MaxDistOptChange(int item);
  void MaxAgeOptChange(int value);
  void AdultAgeChange(int value);
  void ShowISOOptChange(bool ticked);
  void HiliteSubjOptChange(bool ticked);
  // The "Make rows readable" switch: ticks or clears the three settings of readable rows.
  void ReadableOptClick(bool ticked);
  void FontOptButClick();
  void HeadColourOptButClick();
  void HeadBkgndColourButClick();
  void BrowseButClick();
  // A bundled list of historic events was chosen: it becomes the events file at once.
  void EventListOptChange(int index);
  void HelpButClick();
  void CloseButClick();

 private:
  void CreateControls();
  void FormCreate();
  void ConnectHandlers();
  // The item of a list of numbers (MaxLevelOpt...) that shows a setting, and the setting taken from an item.
  int ItemOf(const TNumberSetting& number) const;
  void SetFromItem(const TNumberSetting& number, int item);
  // The switch shows whether all three settings of readable rows are on.
  void ShowReadable();

  TTimelineSettings& settings_;
  const TSettingsStore& store_;
  TDialogs& dialogs_;
  THelpSystem& help_;
  QCheckBox* reopenOpt_ = nullptr;
  QCheckBox* desktopWordingOpt_ = nullptr;
  QComboBox* eventListOpt_ = nullptr;

  QComboBox* maxLevelOpt_ = nullptr;
  QComboBox* minLevelOpt_ = nullptr;
  QComboBox* maxDistOpt_ = nullptr;
  QSpinBox* maxAgeOpt_ = nullptr;
  QSpinBox* adultAge_ = nullptr;
  QLabel* stepsWarning_ = nullptr;
  QLabel* histEventFile_ = nullptr;
  QLabel* fontDetails_ = nullptr;
  QLabel* colourSample_ = nullptr;
  QCheckBox* showIsoOpt_ = nullptr;
  QCheckBox* hiliteSubjOpt_ = nullptr;
  QCheckBox* everyDateFormOpt_ = nullptr;
  QCheckBox* readableOpt_ = nullptr;
  QCheckBox* nameRelationshipsOpt_ = nullptr;
  QCheckBox* tidyNamesOpt_ = nullptr;
  QCheckBox* listEveryoneOpt_ = nullptr;
  QCheckBox* chartInWebPageOpt_ = nullptr;
};

}  // namespace yorvane
