// The settings file of one user, read and written whole through an in-memory INI object.
#include "shell/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/program_files.h"

namespace yorvane {

namespace {

// Folder created under the base folder that DefaultSettingsFolder finds.
constexpr const char* CompanyFolder = "Brackwen Software";
constexpr const char* LastItemIndexKey = "LastItemIndex";

// QString::toStdString and QString::fromStdString both work in UTF-8, so paths and names pass
// unchanged between Qt and the std::string values the INI object keeps.
std::string Utf8(const QString& text) { return text.toStdString(); }
QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Gives the absolute folder of a file, in native separators and ending with exactly one separator:
// on Linux "/home/u/tree.ged" gives "/home/u/".
QString FolderWithSeparator(const QString& filePath) {
  QString folder = QDir::toNativeSeparators(QFileInfo(filePath).absolutePath());
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  return folder;
}

// The settings that are off by default and kept in the settings file only while on, by their keys.
struct TOptionalSwitch {
  const char* IniKey;
  // A pointer to member, so that LoadSettings and SaveSettings reach the same flag of any
  // TTimelineSettings through settings.*Member.
  bool TTimelineSettings::*Member;
};
// LoadSettings and SaveSettings both walk this one table, so a switch added here is read and
// written alike. On reading, each key's default is the flag's value in a default-constructed
// TTimelineSettings.
constexpr TOptionalSwitch kOptionalSwitches[] = {
    {"everydateform", &TTimelineSettings::ReadEveryDateForm},
    {"namerelationships", &TTimelineSettings::NameRelationships},
    {"tidynames", &TTimelineSettings::TidyNames},
    {"listeveryone", &TTimelineSettings::ListEveryone},
    {"webpagechart", &TTimelineSettings::ChartInWebPage},
};

// Keys that only a user's choice writes: kept in the file while their value is not 0, and taken out again when
// it is, so that the settings file of a user who never made the choice stays as it was.
void WriteWhileSet(TIniFile& ini, const char* section, const char* key, int value) {
  // Erasing instead of writing 0 leaves a file as it was when the value was never set. Reading
  // back a missing key gives the reader's default, which is 0 or off for every key written this
  // way.
  if (value != 0) {
    ini.WriteInteger(section, key, value);
  } else {
    ini.EraseKey(section, key);
  }
}

}  // namespace

// Uses the environment's settings folder and the file name taken from the executable.
TSettingsStore::TSettingsStore() : TSettingsStore(DefaultSettingsFolder(), DefaultIniName()) {}

// iniFileName_ holds the full path. It can use settingsFolder_ after the move because members are
// initialised in declaration order, and settingsFolder_ is declared first.
TSettingsStore::TSettingsStore(QString settingsFolder, QString iniFileName)
    : settingsFolder_(std::move(settingsFolder)), iniFileName_(settingsFolder_ + "/" + iniFileName) {
  // A folder that cannot be created is not reported here: the first write names the file that failed.
  QDir().mkpath(settingsFolder_);
}

QString TSettingsStore::DefaultSettingsFolder() {
  // qEnvironmentVariable returns an empty string both when "appdata" is unset and when it is set
  // but empty, so both cases take the fallback.
  QString base = qEnvironmentVariable("appdata");
  if (base.isEmpty()) {
    // Without "appdata" the file goes where Linux programs keep their settings, not into the root folder.
    base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  }
  return base + "/" + CompanyFolder;
}

QString TSettingsStore::DefaultIniName() {
  // completeBaseName drops only the last extension, so "tool.v2.exe" gives "tool.v2.INI".
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".INI";
}

// A missing or unreadable file is not an error here. The INI object stays empty, so every Read
// gives its default, and the next Store creates the file.
TIniFile TSettingsStore::Open() const {
  TIniFile ini;
  QFile file(iniFileName_);
  if (file.open(QIODevice::ReadOnly)) ini.LoadText(file.readAll().toStdString());
  return ini;
}

void TSettingsStore::Store(const TIniFile& ini) const {
  // QSaveFile writes to a temporary file and replaces the settings file only on commit. A failed
  // open, a short write or a failed commit leaves the old file as it was.
  QSaveFile file(iniFileName_);
  const std::string text = ini.ToText();
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
      !file.commit()) {
    throw std::runtime_error("Cannot write the settings file " + Utf8(iniFileName_) + ": " +
                             Utf8(file.errorString()));
  }
}

// Size is read before place because the defaults for left and top are computed from the height and
// width just read.
void TSettingsStore::LoadSettings(TTimelineSettings& settings, TWindowPlace& place, QSize screen) const {
  const TIniFile ini = Open();
  const TTimelineSettings defaults;

  // The centred defaults of left and top follow from the size just read.
  place.Height = ini.ReadInteger(ini::Form, "high", 600);
  place.Width = ini.ReadInteger(ini::Form, "wide", 700);
  // On a 1920×1080 screen with no stored size: Width 700 gives Left (1920−700)/2 = 610, and Height
  // 600 gives Top (1080−600)/2 = 240.
  place.Left = ini.ReadInteger(ini::Form, "left", (screen.width() - place.Width) / 2);
  place.Top = ini.ReadInteger(ini::Form, "top", (screen.height() - place.Height) / 2);
  // Only a stored 1 counts as maximised; any other number reads as false.
  place.Maximised = ini.ReadInteger(ini::Form, "maximised", 0) == 1;
  place.SubjectsWidth = ini.ReadInteger(ini::Form, "subjectswidth", 0);
  // A negative stored column width is taken as 0, the first start's width.
  place.AgeColumnWidth = std::max(0, ini.ReadInteger(ini::Form, "agewidth", 0));
  place.DateColumnWidth = std::max(0, ini.ReadInteger(ini::Form, "datewidth", 0));

  // A number outside its limits, which the options dialog could not show, is taken as the nearer limit.
  for (const TNumberSetting* number : NumberSettings()) {
    // A missing key gives the setting's own default, which also passes through Clamp before it is
    // set.
    number->Set(settings, number->Clamp(ini.ReadInteger(ini::Settings, number->IniKey, int(number->Default()))));
  }
  settings.ShowIso = ini.ReadBool(ini::Settings, "showiso", defaults.ShowIso);
  settings.MarkSubject = ini.ReadBool(ini::Settings, "marksubj", defaults.MarkSubject);
  for (const TOptionalSwitch& key : kOptionalSwitches) {
    settings.*key.Member = ini.ReadBool(ini::Settings, key.IniKey, defaults.*key.Member);
  }
  settings.SheetFontName = ini.ReadString(ini::Settings, "fontname", defaults.SheetFontName);
  // With no stored events file, the default is HistEvnts.txt among the program's files.
  const QString defaultEvents = QString::fromStdString(ProgramFile("HistEvnts.txt").string());
  settings.EventFileName = ini.ReadString(ini::Settings, ini::EventFile, Utf8(defaultEvents));
}

void TSettingsStore::SaveSettings(const TTimelineSettings& settings, const TWindowPlace& place) const {
  // Opening the current file first keeps every section and key that is not written below: start
  // folders, file history, print page, reopen and last file.
  TIniFile ini = Open();
  ini.WriteInteger(ini::Form, "left", place.Left);
  ini.WriteInteger(ini::Form, "top", place.Top);
  ini.WriteInteger(ini::Form, "high", place.Height);
  ini.WriteInteger(ini::Form, "wide", place.Width);
  ini.WriteInteger(ini::Form, "maximised", place.Maximised ? 1 : 0);
  ini.WriteInteger(ini::Form, "subjectswidth", place.SubjectsWidth);
  WriteWhileSet(ini, ini::Form, "agewidth", place.AgeColumnWidth);
  WriteWhileSet(ini, ini::Form, "datewidth", place.DateColumnWidth);
  const auto writeNumber = [&](const TNumberSetting& number) {
    // Each number is stored as an int under its own IniKey in the "settings" section.
    ini.WriteInteger(ini::Settings, number.IniKey, static_cast<int>(number.Get(settings)));
  };
  writeNumber(settings::MaxLevel);
  writeNumber(settings::MinLevel);
  writeNumber(settings::MaxDistance);
  writeNumber(settings::MaxAge);
  writeNumber(settings::AdultAge);
  ini.WriteBool(ini::Settings, "showiso", settings.ShowIso);
  ini.WriteBool(ini::Settings, "marksubj", settings.MarkSubject);
  // Each bool converts to 1 or 0, so a switch that is off has its key erased rather than written
  // as 0.
  for (const TOptionalSwitch& key : kOptionalSwitches) WriteWhileSet(ini, ini::Settings, key.IniKey, settings.*key.Member);
  ini.WriteString(ini::Settings, "fontname", settings.SheetFontName);
  writeNumber(settings::SheetFontSize);
  writeNumber(settings::HeadTextColour);
  writeNumber(settings::HeadBackColour);
  ini.WriteString(ini::Settings, ini::EventFile, settings.EventFileName);
  Store(ini);
}

QString TSettingsStore::ReadStartFolder(const char* key) const {
  // The home folder is the default when the key has never been written.
  return FromUtf8(Open().ReadString(ini::StartFolder, key, Utf8(QDir::homePath())));
}

void TSettingsStore::WriteStartFolder(const char* key, const QString& filePath) const {
  TIniFile ini = Open();
  // Only the folder is kept, never the file name, so the next dialog starts in that folder.
  ini.WriteString(ini::StartFolder, key, Utf8(FolderWithSeparator(filePath)));
  Store(ini);
}

void TSettingsStore::WriteEventFile(const QString& filePath) const {
  TIniFile ini = Open();
  ini.WriteString(ini::Settings, ini::EventFile, Utf8(filePath));
  Store(ini);
}

std::optional<TPrintPage> TSettingsStore::ReadPrintPage() const {
  const TIniFile ini = Open();
  const std::string paper = ini.ReadString(ini::Print, "paper", "");
  // An absent or empty paper name means nothing has been printed, so the caller keeps its own page
  // setup.
  if (paper.empty()) return std::nullopt;
  return TPrintPage{FromUtf8(paper), ini.ReadInteger(ini::Print, "landscape", 0) == 1};
}

void TSettingsStore::WritePrintPage(const TPrintPage& page) const {
  TIniFile ini = Open();
  ini.WriteString(ini::Print, "paper", Utf8(page.Paper));
  ini.WriteInteger(ini::Print, "landscape", page.Landscape ? 1 : 0);
  Store(ini);
}

// 1 when the key is missing, the first type in the save dialog.
int TSettingsStore::ReadSaveType() const { return Open().ReadInteger(ini::StartFolder, "outputtype", 1); }

void TSettingsStore::WriteSaveType(int typeIndex) const {
  TIniFile ini = Open();
  ini.WriteInteger(ini::StartFolder, "outputtype", typeIndex);
  Store(ini);
}

bool TSettingsStore::ReadReopen() const { return Open().ReadInteger(ini::Settings, "reopen", 0) == 1; }

void TSettingsStore::WriteReopen(bool reopen) const {
  TIniFile ini = Open();
  ini.WriteInteger(ini::Settings, "reopen", reopen ? 1 : 0);
  Store(ini);
}

bool TSettingsStore::ReadDesktopWording() const {
  return Open().ReadInteger(ini::Settings, "desktopwording", 0) == 1;
}

void TSettingsStore::WriteDesktopWording(bool desktop) const {
  TIniFile ini = Open();
  // The bool converts to 1 or 0, so turning the option off erases the key.
  WriteWhileSet(ini, ini::Settings, "desktopwording", desktop);
  Store(ini);
}

bool TSettingsStore::ReadSkipLargeQuestion() const {
  return Open().ReadBool(ini::Settings, "nolargequestion", false);
}

void TSettingsStore::WriteSkipLargeQuestion() const {
  TIniFile ini = Open();
  // Always writes 1. Nothing in this file erases the key once it has been written.
  WriteWhileSet(ini, ini::Settings, "nolargequestion", 1);
  Store(ini);
}

QString TSettingsStore::ReadLastFile() const {
  return FromUtf8(Open().ReadString(ini::Settings, "lastfile", ""));
}

QString TSettingsStore::ReadLastSubject() const {
  return FromUtf8(Open().ReadString(ini::Settings, "lastsubject", ""));
}

void TSettingsStore::WriteLastFile(const QString& fileName, const QString& subjectId) const {
  TIniFile ini = Open();
  ini.WriteString(ini::Settings, "lastfile", fileName.toStdString());
  ini.WriteString(ini::Settings, "lastsubject", subjectId.toStdString());
  Store(ini);
}

// Reads keys "1", "2", … until the first missing one, so a gap ends the list: stored keys "1", "2"
// and "4" give two entries. Of paths equal apart from case, the first read wins. The result holds
// at most MaxEntries entries.
QStringList TRecentFiles::Read() const {
  const TIniFile ini = store_.Open();
  QStringList entries;
  for (int n = 1;; ++n) {
    const auto value = ini.Value(ini::FileHistory, std::to_string(n));
    if (!value) break;
    const QString path = FromUtf8(*value);
    if (entries.contains(path, Qt::CaseInsensitive)) continue;
    entries.append(path);
  }
  return entries.mid(0, MaxEntries);
}

namespace {

// Takes the list by value and removes every entry equal to the path, ignoring case.
QStringList Without(QStringList entries, const QString& filePath) {
  entries.removeIf([&](const QString& entry) { return entry.compare(filePath, Qt::CaseInsensitive) == 0; });
  return entries;
}

}  // namespace

// Adding a file already in the list moves it to the top: [a, b, c] with b added gives [b, a, c].
// The last-opened position is then 1.
void TRecentFiles::Add(const QString& filePath) const {
  QStringList entries = Without(Read(), filePath);
  entries.prepend(filePath);
  Write(entries, 1);
}

// Keeps the stored last-opened position. Write turns it into 0 when it now lies past the end: with
// three entries and position 3, removing one leaves two entries, so the position becomes 0.
void TRecentFiles::Remove(const QString& filePath) const { Write(Without(Read(), filePath), LastItemIndex()); }

// 0 when nothing is stored, which names no entry.
int TRecentFiles::LastItemIndex() const { return store_.Open().ReadInteger(ini::FileHistory, LastItemIndexKey, 0); }

// Rewrites the same entries with the new position. Write stores a position past the end as 0.
void TRecentFiles::SetLastItemIndex(int position) const { Write(Read(), position); }

void TRecentFiles::Write(const QStringList& entries, int lastItemIndex) const {
  TIniFile ini = store_.Open();
  // Erasing the whole section first drops keys left over from a longer list, such as "5" after the
  // list shrank to three, so Read sees exactly the entries kept here.
  ini.EraseSection(ini::FileHistory);
  const QStringList kept = entries.mid(0, MaxEntries);
  for (int n = 0; n < kept.size(); ++n) ini.WriteString(ini::FileHistory, std::to_string(n + 1), Utf8(kept[n]));
  // With three entries kept, a last-opened position of 4 is stored as 0, and 3 is stored as 3.
  ini.WriteInteger(ini::FileHistory, LastItemIndexKey, lastItemIndex > kept.size() ? 0 : lastItemIndex);
  store_.Store(ini);
}

}  // namespace yorvane
