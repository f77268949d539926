// The settings file of one user: where it lives, the window's place, the timeline settings, the folders last
// used and the recent files. Every access reads the file afresh and every change writes it whole at once.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/ini_file.h"
#include "timeline/timeline_settings.h"

namespace yorvane {

// The main window's place and size in pixels.
struct TWindowPlace {
  int Left = 0;
  int Top = 0;
  int Height = 600;
  int Width = 700;
  bool Maximised = false;  // the place and size are then those the window takes when it is restored
  int SubjectsWidth = 0;   // the width of the subject list beside the timeline; 0 for the first start's
  // The widths the user gave the timeline's Age and Date columns; 0 for the first start's. Kept in the
  // settings file only once they differ from those.
  int AgeColumnWidth = 0;
  int DateColumnWidth = 0;
};

// The sections and keys of the settings file.
namespace ini {
inline constexpr const char* Form = "form";
inline constexpr const char* Settings = "settings";
inline constexpr const char* StartFolder = "StartFolder";
inline constexpr const char* FileHistory = "File History";
inline constexpr const char* Input = "input";
inline constexpr const char* Output = "output";
inline constexpr const char* EventFile = "eventfile";
inline constexpr const char* Print = "print";
}  // namespace ini

// The paper last printed on: its name as Qt keys page sizes ("A4", "Letter") and its orientation.
struct TPrintPage {
  QString Paper;
  bool Landscape = false;
};

class TSettingsStore {
 public:
  // The store of the running program: the folder from the environment, the file named after the executable.
  TSettingsStore();
  // A store over a given folder and file (the folder is created when missing, one level).
  TSettingsStore(QString settingsFolder, QString iniFileName);

  // $appdata/Brackwen Software; without "appdata", the user's configuration folder ($XDG_CONFIG_HOME, else
  // ~/.config) with "Brackwen Software" under it.
  static QString DefaultSettingsFolder();
  // The executable's file name with its extension replaced by ".INI" (yorvane gives yorvane.INI).
  static QString DefaultIniName();

  const QString& SettingsFolder() const { return settingsFolder_; }
  const QString& IniFileName() const { return iniFileName_; }

  // Reads the window's place (centred on a screen of the given size by default) and every timeline setting.
  void LoadSettings(TTimelineSettings& settings, TWindowPlace& place, QSize screen) const;
  // Writes the window's place and every timeline setting, keeping the folders and recent files.
  void SaveSettings(const TTimelineSettings& settings, const TWindowPlace& place) const;

  // A folder last used ("input" or "output"); the user's home folder when none is stored.
  QString ReadStartFolder(const char* key) const;
  // Remembers the folder of a chosen file, with its trailing separator, at once.
  void WriteStartFolder(const char* key, const QString& filePath) const;
  // The 1-based position in the save dialog of the file type last saved in (1, Excel 97, at first), and
  // its storing at once.
  int ReadSaveType() const;
  void WriteSaveType(int typeIndex) const;
  // Whether the last file and subject are opened again at start ("settings"/"reopen"), stored at once; and
  // that file and subject, stored when the window closes.
  bool ReadReopen() const;
  void WriteReopen(bool reopen) const;
  // Whether menus and dialogs use the desktop wording ("Save As…"), stored at once and only while on.
  bool ReadDesktopWording() const;
  void WriteDesktopWording(bool desktop) const;
  QString ReadLastFile() const;
  QString ReadLastSubject() const;
  void WriteLastFile(const QString& fileName, const QString& subjectId) const;
  // Whether the question before a large timeline is shown is not asked ("settings"/"nolargequestion"), and its
  // storing at once: the key is written only once set, so that a settings file stays as it was till then.
  bool ReadSkipLargeQuestion() const;
  void WriteSkipLargeQuestion() const;
  // The paper last printed on ("print"/"paper" and "landscape"), nothing before the first print; and its
  // storing at once, when the user prints (so a settings file is unchanged by a program that never printed).
  std::optional<TPrintPage> ReadPrintPage() const;
  void WritePrintPage(const TPrintPage& page) const;
  // Stores the historic events file at once.
  void WriteEventFile(const QString& filePath) const;

  // The file as it is now (empty when missing or unreadable).
  TIniFile Open() const;
  // Writes the whole file to a temporary file beside it and renames it over the old one; throws
  // std::runtime_error naming the file when that fails.
  void Store(const TIniFile& ini) const;

 private:
  QString settingsFolder_;
  QString iniFileName_;
};

// The recently opened files in the "File History" section: "1" the newest, up to five entries, and
// "LastItemIndex", the 1-based position of the entry last opened.
class TRecentFiles {
 public:
  static constexpr int MaxEntries = 5;

  explicit TRecentFiles(const TSettingsStore& store) : store_(store) {}

  // The stored entries, newest first: reading stops at the first missing key, skips an entry equal (case
  // ignored) to one read before. An entry whose file no longer exists stays until the user picks it and is
  // told.
  QStringList Read() const;
  // Puts a file first (removing its earlier entry) and makes it the entry last opened.
  void Add(const QString& filePath) const;
  // Removes the entry of a file.
  void Remove(const QString& filePath) const;
  int LastItemIndex() const;
  void SetLastItemIndex(int position) const;

 private:
  void Write(const QStringList& entries, int lastItemIndex) const;

  const TSettingsStore& store_;
};

}  // namespace yorvane
