// The options dialog, laid out at fixed places in three groups.
#include "shell/options_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QAction>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <exception>
#include <utility>

#include "platform/program_files.h"
#include "shell/dialogs.h"
#include "shell/help_system.h"
#include "shell/settings_store.h"
#include "shell/wording.h"

namespace yorvane {

namespace {

// Children of a group box are placed below its title.
constexpr int GroupTitleHeight = 18;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A negative width makes the widget size itself to its content before it is placed. A negative
// height takes the widget's current height, which follows that resize only when the width was
// negative too. Labels and check boxes are placed this way at their natural size.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, int x, int y, int width = -1, int height = -1) {
  widget->setObjectName(name);
  if (width < 0) widget->adjustSize();
  widget->setGeometry(x, y, width < 0 ? widget->width() : width, height < 0 ? widget->height() : height);
  return widget;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
  return Place(new QLabel(text, parent), name, x, y);
}

// The list is not editable and is placed at a fixed 144 by 23, so the current index is always one
// of the items added.
QComboBox* AddList(QWidget* parent, const char* name, const QStringList& items, int x, int y) {
  auto* list = new QComboBox(parent);
  list->setEditable(false);
  list->addItems(items);
  return Place(list, name, x, y, 144, 23);
}

// The items of a list of the numbers a setting takes, from its lowest: the first numbers with their captions
// ("1 (Parents)"), the rest alone.
QStringList NumberItems(const TNumberSetting& number, QStringList captions) {
  QStringList items;
  for (long n = number.Low; n <= number.High; ++n) {
    QString item = QString::number(n);
    if (!captions.isEmpty()) item += " (" + captions.takeFirst() + ")";
    items << item;
  }
  return items;
}

// The setting's long bounds are narrowed to int for the spin box's range.
QSpinBox* AddSpin(QWidget* parent, const char* name, const TNumberSetting& number, int x, int y) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(int(number.Low), int(number.High));
  return Place(spin, name, x, y, 50, 23);
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const QString& caption, const QString& tip, int x, int y) {
  auto* box = Place(new QCheckBox(caption, parent), name, x, y);
  box->setToolTip(tip);
  return box;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
  return Place(new QPushButton(caption, parent), name, place.x(), place.y(), place.width(), place.height());
}

}  // namespace

// The order here is the order of the event list box; the "(another file)" item added after them
// sits at index 3.
const TBundledEventList BundledEventLists[3] = {
    {"British history", "HistEvnts.txt"},
    {"World history", "HistEvnts-World.txt"},
    {"United States history", "HistEvnts-US.txt"},
};

TOptionsForm::TOptionsForm(QWidget* parent, TTimelineSettings& settings, const TSettingsStore& store,
                           TDialogs& dialogs, THelpSystem& help)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      settings_(settings),
      store_(store),
      dialogs_(dialogs),
      help_(help) {
  setObjectName("OptionsForm");
  setWindowTitle(QStringLiteral("Options"));
  QFont font(QStringLiteral("Cambria"));
  font.setPixelSize(13);
  setFont(font);
  // The dialog is fixed in size because every control below is placed at fixed coordinates.
  setFixedSize(459, 640);
  // Modal to the main window only: the help window it opens stays usable beside it.
  setWindowModality(Qt::WindowModal);
  // The controls are filled in before their change handlers are connected, so the values shown at
  // opening reach no handler.
  CreateControls();
  FormCreate();
  ConnectHandlers();
}

void TOptionsForm::CreateControls() {
  auto* selection = Place(new QGroupBox(QStringLiteral("Selection Settings"), this), "GroupBox2", 24, 8, 412, 176);
  const int top = GroupTitleHeight;
  // The desktop wording choice is read once and used for the group's labels and for the tick of
  // its own check box.
  const bool desktop = store_.ReadDesktopWording();
  AddLabel(selection, "Label1", Wording("Label1", desktop), 10, top + 5);
  QLabel* aboveLabel = AddLabel(selection, "Label2", Wording("Label2", desktop), 10, top + 29);
  maxLevelOpt_ = AddList(selection, "MaxLevelOpt",
                         NumberItems(settings::MaxLevel, {"Parents", "Grandparents", "Gt-GrandParents"}), 96,
                         top + 29);
  QLabel* belowLabel = AddLabel(selection, "Label3", Wording("Label3", desktop), 10, top + 64);
  minLevelOpt_ = AddList(selection, "MinLevelOpt",
                         NumberItems(settings::MinLevel, {"Children", "Grandchildren", "Gt-Grandchildren"}), 96,
                         top + 64);
  QLabel* stepsLabel = AddLabel(selection, "Label4", Wording("Label4", desktop), 10, top + 99);
  // The warning starts out empty; RefreshView sets its text from the distance and the level
  // limits.
  stepsWarning_ = Place(new QLabel(selection), "StepsWarning", 184, top + 99, 220, 16);
  // Only the lowest number of the distance list gets a caption.
  maxDistOpt_ = AddList(selection, "MaxDistOpt", NumberItems(settings::MaxDistance, {"no limit"}), 96, top + 120);
  AddLabel(selection, "Label5", QStringLiteral("Ages when"), 248, top + 5);
  QLabel* deathLabel = AddLabel(selection, "Label6", QStringLiteral("&Death assumed"), 248, top + 29);
  maxAgeOpt_ = AddSpin(selection, "MaxAgeOpt", settings::MaxAge, 336, top + 29);
  QLabel* adultLabel = AddLabel(selection, "Label7", QStringLiteral("&Adult"), 248, top + 64);
  adultAge_ = AddSpin(selection, "AdultAge", settings::AdultAge, 336, top + 64);
  everyDateFormOpt_ = AddCheck(
      selection, "EveryDateFormOpt", QStringLiteral("Read every da&te form"),
      QStringLiteral("Read dates as a family historian writes them: any case, B.C., FROM and TO, Julian, Hebrew and "
                     "French dates.\nThe open file is read again when the dialog closes."),
      248, top + 122);

  AddLabel(this, "Label8", QStringLiteral("Historic Events from "), 34, 200);
  histEventFile_ = Place(new QLabel(this), "Histeventfile", 164, 200, 150, 15);
  histEventFile_->setAutoFillBackground(true);
  auto* browse = AddButton(this, "BrowseBut", QStringLiteral("&Browse"), {361, 192, 50, 24});
  connect(browse, &QPushButton::clicked, this, &TOptionsForm::BrowseButClick);

  auto* sheet = Place(new QGroupBox(QStringLiteral("Spreadsheet Settings"), this), "GroupBox1", 24, 224, 411, 176);
  auto* fontBut = AddButton(sheet, "FontOptBut", QStringLiteral("Choose &Font"), {10, top + 16, 75, 25});
  connect(fontBut, &QPushButton::clicked, this, &TOptionsForm::FontOptButClick);
  fontDetails_ = Place(new QLabel(sheet), "FontDetails", 211, top + 22, 190, 16);
  auto* headColour =
      AddButton(sheet, "HeadColourOptBut", QStringLiteral("Choo&se Heading Font Colour"), {10, top + 56, 160, 25});
  connect(headColour, &QPushButton::clicked, this, &TOptionsForm::HeadColourOptButClick);
  colourSample_ = Place(new QLabel(sheet), "ColourSample", 211, top + 50, 179, 35);
  colourSample_->setAlignment(Qt::AlignCenter);
  colourSample_->setAutoFillBackground(true);
  colourSample_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* headBack =
      AddButton(sheet, "HeadBkgndColourBut", QStringLiteral("Choose Heading Bac&kground"), {10, top + 96, 160, 25});
  connect(headBack, &QPushButton::clicked, this, &TOptionsForm::HeadBkgndColourButClick);
  showIsoOpt_ = Place(new QCheckBox(QStringLiteral("Show Sort (iso) co&lumn"), sheet), "ShowISOOpt", 10, top + 132);
  hiliteSubjOpt_ =
      Place(new QCheckBox(QStringLiteral("Hi&ghlight Subject Entries"), sheet), "HiliteSubjOpt", 211, top + 132);

  auto* readable = Place(new QGroupBox(QStringLiteral("Readable rows"), this), "GroupBox3", 24, 404, 411, 100);
  readableOpt_ = AddCheck(readable, "ReadableOpt", QStringLiteral("&Make rows readable"),
                         QStringLiteral("Ticks the three settings below."), 10, top + 4);
  nameRelationshipsOpt_ = AddCheck(
      readable, "NameRelationshipsOpt", QStringLiteral("&Name every relationship"),
      QStringLiteral("Name every relative exactly: \"Her second cousin once removed John Smith was born\"."), 10,
      top + 30);
  tidyNamesOpt_ = AddCheck(readable, "TidyNamesOpt", QStringLiteral("Tidy names, &places and occupations"),
                           QStringLiteral("No [blank], underscores or slashes in names; places without empty "
                                          "parts;\n\"worked as a blacksmith\" for an occupation.\nThe open file is "
                                          "read again when the dialog closes."),
                           10, top + 54);
  listEveryoneOpt_ = AddCheck(readable, "ListEveryoneOpt", QStringLiteral("L&ist everyone"),
                              QStringLiteral("List every person as a subject, also one without a dated birth.\nThe "
                                             "open file is read again when the dialog closes."),
                              248, top + 30);

  // The lists of historic events that come with the program; choosing one makes it the events file.
  QLabel* listsLabel = AddLabel(this, "Label9", QStringLiteral("Lists that come with Yor&vane"), 34, 524);
  // The bundled captions come first and "(another file)" comes last, so its index equals the
  // number of bundled lists.
  QStringList lists;
  for (const auto& list : BundledEventLists) lists << QString::fromLatin1(list.Caption);
  lists << QStringLiteral("(another file)");
  eventListOpt_ = AddList(this, "EventListOpt", lists, 240, 520);
  eventListOpt_->setMinimumWidth(171);
  reopenOpt_ = Place(new QCheckBox(QStringLiteral("&Reopen the last file and subject at start"), this), "ReopenOpt",
                     34, 552);
  // This option is read from and written to the settings store, not to the timeline settings.
  reopenOpt_->setChecked(store_.ReadReopen());
  // Stored at once, as the events file is.
  connect(reopenOpt_, &QCheckBox::toggled, this, [this](bool on) { store_.WriteReopen(on); });
  desktopWordingOpt_ = AddCheck(this, "DesktopWordingOpt", QStringLiteral("Desktop wording in men&us and dialogs"),
                                QStringLiteral("\"Save As\u2026\" for \"SaveAs\", \"Open GEDCOM File\", "
                                               "\"Generations up:\" and the like."),
                                34, 576);
  desktopWordingOpt_->setChecked(desktop);
  // Turning the wording on or off stores the choice at once and rewords this dialog while it stays
  // open.
  connect(desktopWordingOpt_, &QCheckBox::toggled, this, [this](bool on) {
    store_.WriteDesktopWording(on);
    ApplyWording(this, on);
  });

  // A label's mnemonic moves to the control beside it.
  const std::pair<QLabel*, QWidget*> buddies[] = {{aboveLabel, maxLevelOpt_}, {belowLabel, minLevelOpt_},
                                                  {stepsLabel, maxDistOpt_},  {deathLabel, maxAgeOpt_},
                                                  {adultLabel, adultAge_},    {listsLabel, eventListOpt_}};
  // Each label's mnemonic key moves the focus to the list or spin box paired with it here.
  for (const auto& buddy : buddies) buddy.first->setBuddy(buddy.second);

  chartInWebPageOpt_ = AddCheck(this, "ChartInWebPageOpt", QStringLiteral("Chart in &web pages"),
                                QStringLiteral("A timeline saved as a web page (.html) shows the lifeline chart "
                                               "below its table."),
                                34, 600);

  auto* helpBut = AddButton(this, "HelpBut", QStringLiteral("&Help"), {240, 604, 75, 25});
  connect(helpBut, &QPushButton::clicked, this, &TOptionsForm::HelpButClick);
  auto* closeBut = AddButton(this, "CloseBut", QStringLiteral("&Close"), {361, 604, 75, 25});
  connect(closeBut, &QPushButton::clicked, this, &TOptionsForm::CloseButClick);
  // Enter closes the dialog, wherever the focus is: no other button takes it over.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  closeBut->setDefault(true);
  // F1 opens this dialog's help page.
  auto* helpKey = new QAction(this);
  // The standard HelpContents key runs the same handler as the Help button.
  helpKey->setShortcut(QKeySequence::HelpContents);
  connect(helpKey, &QAction::triggered, this, &TOptionsForm::HelpButClick);
  addAction(helpKey);
}

void TOptionsForm::FormCreate() {
  // Shown before the change handlers are connected: opening the dialog changes no setting, even one that the
  // lists and spin boxes cannot show.
  maxLevelOpt_->setCurrentIndex(ItemOf(settings::MaxLevel));
  minLevelOpt_->setCurrentIndex(ItemOf(settings::MinLevel));
  maxAgeOpt_->setValue(settings_.MaxAge);
  adultAge_->setValue(settings_.AdultAge);
  maxDistOpt_->setCurrentIndex(ItemOf(settings::MaxDistance));
  showIsoOpt_->setChecked(settings_.ShowIso);
  hiliteSubjOpt_->setChecked(settings_.MarkSubject);
  everyDateFormOpt_->setChecked(settings_.ReadEveryDateForm);
  nameRelationshipsOpt_->setChecked(settings_.NameRelationships);
  tidyNamesOpt_->setChecked(settings_.TidyNames);
  listEveryoneOpt_->setChecked(settings_.ListEveryone);
  chartInWebPageOpt_->setChecked(settings_.ChartInWebPage);
  // The switch is not stored; it is ticked when IsReadable finds the current settings readable.
  readableOpt_->setChecked(IsReadable(settings_));
  RefreshView();
}

void TOptionsForm::ConnectHandlers() {
  connect(maxLevelOpt_, &QComboBox::currentIndexChanged, this, &TOptionsForm::MaxLevelOptChange);
  connect(eventListOpt_, &QComboBox::currentIndexChanged, this, &TOptionsForm::EventListOptChange);
  connect(minLevelOpt_, &QComboBox::currentIndexChanged, this, &TOptionsForm::MinLevelOptChange);
  connect(maxDistOpt_, &QComboBox::currentIndexChanged, this, &TOptionsForm::MaxDistOptChange);
  connect(maxAgeOpt_, &QSpinBox::valueChanged, this, &TOptionsForm::MaxAgeOptChange);
  connect(adultAge_, &QSpinBox::valueChanged, this, &TOptionsForm::AdultAgeChange);
  connect(showIsoOpt_, &QCheckBox::toggled, this, &TOptionsForm::ShowISOOptChange);
  connect(hiliteSubjOpt_, &QCheckBox::toggled, this, &TOptionsForm::HiliteSubjOptChange);
  // These two boxes only set their settings; neither changes anything that RefreshView shows.
  connect(everyDateFormOpt_, &QCheckBox::toggled, this, [this](bool ticked) { settings_.ReadEveryDateForm = ticked; });
  connect(chartInWebPageOpt_, &QCheckBox::toggled, this, [this](bool ticked) { settings_.ChartInWebPage = ticked; });
  // Pointers to members let one lambda per box set that box's setting and then update the switch.
  const std::pair<QCheckBox*, bool TTimelineSettings::*> readableBoxes[] = {
      {nameRelationshipsOpt_, &TTimelineSettings::NameRelationships},
      {tidyNamesOpt_, &TTimelineSettings::TidyNames},
      {listEveryoneOpt_, &TTimelineSettings::ListEveryone}};
  for (const auto& readable : readableBoxes) {
    connect(readable.first, &QCheckBox::toggled, this, [this, member = readable.second](bool ticked) {
      settings_.*member = ticked;
      ShowReadable();
    });
  }
  // The switch listens for clicked, not toggled: setChecked from code emits no clicked, so
  // ShowReadable updating the switch never runs this handler again.
  connect(readableOpt_, &QCheckBox::clicked, this, &TOptionsForm::ReadableOptClick);
}

void TOptionsForm::ReadableOptClick(bool ticked) {
  // The switch ticks (or clears) the three at once; each box's own handler sets its setting.
  for (QCheckBox* box : {nameRelationshipsOpt_, tidyNamesOpt_, listEveryoneOpt_}) box->setChecked(ticked);
  // When every box already matched the tick, no toggled signal fired, so the switch is updated
  // here from the settings.
  ShowReadable();
}

void TOptionsForm::ShowReadable() {
  // The blocker keeps the switch's own signals quiet while its tick is set to match the settings.
  const QSignalBlocker quiet(readableOpt_);
  readableOpt_->setChecked(IsReadable(settings_));
}

void TOptionsForm::RefreshView() {
  // The list box shows the bundled list that is the events file, or "(another file)".
  int listIndex = int(std::size(BundledEventLists));
  for (int n = 0; n < int(std::size(BundledEventLists)); ++n) {
    // Paths are compared as plain strings, so a different spelling of the same file shows
    // "(another file)"; when more than one path matches, the last one is chosen.
    if (BundledEventListPath(BundledEventLists[n]) == Text(settings_.EventFileName)) listIndex = n;
  }
  {
    // Blocked, so that showing the list's index does not run EventListOptChange and write the
    // events file again.
    const QSignalBlocker quiet(eventListOpt_);
    eventListOpt_->setCurrentIndex(listIndex);
  }
  // The warning shows only for a positive distance below either level. For example, a distance of
  // 2 with MaxLevel 3 shows the warning, while a distance of 0 never does.
  const bool belowLimits = settings_.MaxDistance < settings_.MaxLevel || settings_.MaxDistance < settings_.MinLevel;
  stepsWarning_->setText(settings_.MaxDistance > 0 && belowLimits
                             ? QStringLiteral("(Setting less than a Generations Limit!)")
                             : QString());

  const QString fontName = Text(settings_.SheetFontName);
  // The font name is converted to UTF-8 for the %s, for example "Arial 10pt".
  fontDetails_->setText(QString::asprintf("%s %dpt", fontName.toUtf8().constData(), settings_.SheetFontSize));

  QFont sampleFont(fontName);
  // A size of zero or less leaves the sample at the font's default point size.
  if (settings_.SheetFontSize > 0) sampleFont.setPointSize(settings_.SheetFontSize);
  sampleFont.setBold(true);
  colourSample_->setFont(sampleFont);
  QPalette palette = colourSample_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(settings_.HeadTextColour));
  palette.setColor(QPalette::Window, ToQColor(settings_.HeadBackColour));
  colourSample_->setPalette(palette);
  colourSample_->setText(QStringLiteral("Heading"));

  const QString eventFile = Text(settings_.EventFileName);
  // The label shows only the file's name; the full path is given in its tooltip.
  histEventFile_->setText(QFileInfo(eventFile).fileName());
  histEventFile_->setToolTip(eventFile);
}

// The inverse of SetFromItem: item = value - Low, so with Low 1 a value of 3 is item 2.
int TOptionsForm::ItemOf(const TNumberSetting& number) const { return int(number.Get(settings_) - number.Low); }

// RefreshView runs after each change because the steps warning depends on all three list settings.
void TOptionsForm::SetFromItem(const TNumberSetting& number, int item) {
  number.Set(settings_, number.Low + item);
  RefreshView();
}

void TOptionsForm::MaxLevelOptChange(int item) { SetFromItem(settings::MaxLevel, item); }

void TOptionsForm::MinLevelOptChange(int item) { SetFromItem(settings::MinLevel, item); }

void TOptionsForm::MaxDistOptChange(int item) { SetFromItem(settings::MaxDistance, item); }

// The spin box's range comes from the setting, and the value is narrowed to int16_t.
void TOptionsForm::MaxAgeOptChange(int value) { settings_.MaxAge = int16_t(value); }

void TOptionsForm::AdultAgeChange(int value) { settings_.AdultAge = int16_t(value); }

void TOptionsForm::ShowISOOptChange(bool ticked) { settings_.ShowIso = ticked; }

void TOptionsForm::HiliteSubjOptChange(bool ticked) { settings_.MarkSubject = ticked; }

// When the font dialog is cancelled the settings stay as they were; the view is refreshed in
// either case.
void TOptionsForm::FontOptButClick() {
  // Only the name and the size are kept; a colour or style chosen in the font dialog is not.
  if (auto font = dialogs_.ChooseFont(this, {Text(settings_.SheetFontName), settings_.SheetFontSize})) {
    settings_.SheetFontName = font->Name.toStdString();
    settings_.SheetFontSize = font->Size;
  }
  RefreshView();
}

void TOptionsForm::HeadColourOptButClick() {
  if (auto colour = dialogs_.ChooseColour(this, settings_.HeadTextColour)) settings_.HeadTextColour = *colour;
  RefreshView();
}

void TOptionsForm::HeadBkgndColourButClick() {
  if (auto colour = dialogs_.ChooseColour(this, settings_.HeadBackColour)) settings_.HeadBackColour = *colour;
  RefreshView();
}

// The choice is written to the store first; when that throws, the error is shown and the settings
// keep the old file.
void TOptionsForm::BrowseButClick() {
  const auto chosen = dialogs_.OpenFileName(this, QStringLiteral("Choose File of Historic Events"),
                                            Text(settings_.EventFileName),
                                            {{QStringLiteral("Text files (*.txt)"), QStringLiteral("*.txt")}});
  if (!chosen) return;
  try {
    store_.WriteEventFile(*chosen);
  } catch (const std::exception& error) {
    dialogs_.ShowError(this, QString::fromUtf8(error.what()));
    return;
  }
  settings_.EventFileName = chosen->toStdString();
  RefreshView();
}

QString BundledEventListPath(const TBundledEventList& list) {
  return QString::fromStdString(ProgramFile(list.FileName).string());
}

// Index -1 and the "(another file)" item change nothing; another file is picked with Browse. Until
// RefreshView runs again, the list keeps showing "(another file)".
void TOptionsForm::EventListOptChange(int index) {
  if (index < 0 || index >= int(std::size(BundledEventLists))) return;
  const QString path = BundledEventListPath(BundledEventLists[index]);
  // Choosing the list that is already the events file writes nothing to the store.
  if (path == Text(settings_.EventFileName)) return;
  try {
    // The events file is stored as soon as it is chosen, before the dialog closes; when the store
    // throws, the setting is left as it was.
    store_.WriteEventFile(path);
  } catch (const std::exception& error) {
    dialogs_.ShowError(this, QString::fromUtf8(error.what()));
    return;
  }
  settings_.EventFileName = path.toStdString();
  RefreshView();
}

void TOptionsForm::HelpButClick() { help_.ShowTopic(OptionsHelpTopic); }

// Closing does nothing more: each handler has already written its change into settings_ as it
// happened.
void TOptionsForm::CloseButClick() { close(); }

}  // namespace yorvane
