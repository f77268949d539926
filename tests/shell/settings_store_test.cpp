// The settings file: defaults of a first run, the reading rules, a round trip, the folders last used and
// the recent files.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

#include "platform/ini_file.h"
#include "shell/settings_store.h"
#include "shell_test_support.h"

using namespace yorvane;
using namespace yorvane::testing;

// Each test gets its own TFreshFolder from init, so no test reads a settings file written by
// another; all file access goes through stores made on that folder's settings folder.
class SettingsStoreTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TFreshFolder> folder_;

  // The name yorvane.INI matches what WriteIni writes, so a store made here reads the text a test
  // has just written. Several stores made in one test share that file.
  std::unique_ptr<TSettingsStore> NewStore() const {
    return std::make_unique<TSettingsStore>(folder_->SettingsFolder(), "yorvane.INI");
  }
  // mkpath is needed because the settings folder may not exist yet in a fresh folder. WriteOnly
  // truncates, so each call replaces the whole file, and the QFile closes when it goes out of
  // scope, so the text is complete before any store reads it.
  void WriteIni(const QByteArray& text) const {
    QDir().mkpath(folder_->SettingsFolder());
    QFile file(folder_->SettingsFolder() + "/yorvane.INI");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // When no place is given, a local TWindowPlace takes the window values and is thrown away. The
  // 1920x1080 screen size is what centred window defaults are worked out from.
  TTimelineSettings LoadFrom(const QByteArray& text, TWindowPlace* place = nullptr) const {
    WriteIni(text);
    TTimelineSettings settings;
    TWindowPlace where;
    NewStore()->LoadSettings(settings, place ? *place : where, QSize(1920, 1080));
    return settings;
  }

 private slots:
  void init() { folder_ = std::make_unique<TFreshFolder>(); }

  // The first compare holds only while appdata names the fresh folder's appdata subfolder. With
  // appdata unset, the store falls back to XDG_CONFIG_HOME, and appdata is put back at the end for
  // the tests that follow.
  void settings_folder_follows_appdata_else_the_configuration_folder() {
    QCOMPARE(TSettingsStore::DefaultSettingsFolder(), folder_->Path() + "/appdata/Brackwen Software");
    const QByteArray appdata = qgetenv("appdata");
    qunsetenv("appdata");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_->Path() + "/config"));
    // A default-constructed store is expected to create its folder, which the isDir check
    // confirms.
    const TSettingsStore store;
    QCOMPARE(store.SettingsFolder(), folder_->Path() + "/config/Brackwen Software");
    QVERIFY(QFileInfo(store.SettingsFolder()).isDir());
    QCOMPARE(QFileInfo(store.IniFileName()).fileName(), QStringLiteral("yv_shell_settings_store_test.INI"));
    qputenv("appdata", appdata);
  }

  // MaxLevel and ShowIso are set away from their defaults first, so the test shows that loading
  // with no file overwrites them rather than leaving them. The 700x600 window is centred on
  // 1920x1080: left (1920-700)/2 = 610, top (1080-600)/2 = 240. The last check shows that loading
  // writes nothing to the file.
  void first_run_takes_every_default() {
    TWindowPlace place;
    TTimelineSettings settings;
    settings.MaxLevel = 3;
    settings.ShowIso = true;
    NewStore()->LoadSettings(settings, place, QSize(1920, 1080));
    QCOMPARE(place.Width, 700);
    QCOMPARE(place.Height, 600);
    QCOMPARE(place.Left, 610);
    QCOMPARE(place.Top, 240);
    const TTimelineSettings defaults;
    QCOMPARE(settings.MaxLevel, defaults.MaxLevel);
    QCOMPARE(settings.ShowIso, false);
    QCOMPARE(settings.SheetFontName, std::string("Calibri"));
    QCOMPARE(settings.SheetFontSize, 12);
    QCOMPARE(settings.HeadBackColour, 16777215u);
    QCOMPARE(QString::fromStdString(settings.EventFileName), QCoreApplication::applicationDirPath() + "/HistEvnts.txt");
    QVERIFY(ReadIniText(folder_->SettingsFolder()).isEmpty());
  }

  // Only the size is stored, so the position is centred from it with integer division:
  // (1920-1001)/2 = 919/2 = 459 and (1080-301)/2 = 779/2 = 389.
  void centred_defaults_follow_the_stored_size() {
    TWindowPlace place;
    LoadFrom("[form]\nhigh=301\nwide=1001\n", &place);
    QCOMPARE(place.Left, (1920 - 1001) / 2);
    QCOMPARE(place.Top, (1080 - 301) / 2);
  }

  // 110 is the MaxAge default that every rejected value falls back to. Surrounding blanks and a
  // leading plus sign are accepted, but any other text, an empty value, or 99999999999, which is
  // above 2147483647, is rejected whole rather than partly parsed.
  void integers_read_as_stored_else_as_default_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("maxAge");
    QTest::newRow("plain") << QByteArray("75") << 75;
    QTest::newRow("blanks") << QByteArray("  64  ") << 64;
    QTest::newRow("signed") << QByteArray("+90") << 90;
    QTest::newRow("word") << QByteArray("old") << 110;
    QTest::newRow("trailing text") << QByteArray("80 years") << 110;
    QTest::newRow("empty") << QByteArray("") << 110;
    QTest::newRow("beyond 32 bits") << QByteArray("99999999999") << 110;
  }
  void integers_read_as_stored_else_as_default() {
    QFETCH(QByteArray, stored);
    QFETCH(int, maxAge);
    QCOMPARE(int(LoadFrom("[settings]\nmaxage=" + stored + "\n").MaxAge), maxAge);
  }

  // A number outside the limits the options dialog and the command line keep is taken as the nearer limit,
  // never as stored: not cut to the low 16 bits of a level, nor turned into a colour beyond 24 bits.
  void numbers_outside_their_limits_take_the_nearer_limit_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<long>("expected");
    // The limits implied by these rows are maxlevel and minlevel 1..3, maxdistance 0..10, maxage
    // 50..130, adultage 10..25, fontsize 1..400 and colours 0..16777215. 65537 is 0x10001, whose
    // low 16 bits give 1, which is in range, so expecting 3 shows clamping rather than truncation.
    // In the same way 32768 would wrap to -32768 in signed 16 bits, yet it is expected to become
    // 130.
    QTest::newRow("maxlevel 0") << QByteArray("maxlevel") << QByteArray("0") << 1L;
    QTest::newRow("maxlevel 4") << QByteArray("maxlevel") << QByteArray("4") << 3L;
    QTest::newRow("maxlevel past 16 bits") << QByteArray("maxlevel") << QByteArray("65537") << 3L;
    QTest::newRow("minlevel -1") << QByteArray("minlevel") << QByteArray("-1") << 1L;
    QTest::newRow("minlevel 9") << QByteArray("minlevel") << QByteArray("9") << 3L;
    QTest::newRow("maxdistance -5") << QByteArray("maxdistance") << QByteArray("-5") << 0L;
    QTest::newRow("maxdistance 11") << QByteArray("maxdistance") << QByteArray("11") << 10L;
    QTest::newRow("maxage -3") << QByteArray("maxage") << QByteArray("-3") << 50L;
    QTest::newRow("maxage 49") << QByteArray("maxage") << QByteArray("49") << 50L;
    QTest::newRow("maxage 131") << QByteArray("maxage") << QByteArray("131") << 130L;
    QTest::newRow("maxage wraps in 16 bits") << QByteArray("maxage") << QByteArray("32768") << 130L;
    QTest::newRow("maxage 70000") << QByteArray("maxage") << QByteArray("70000") << 130L;
    QTest::newRow("adultage 9") << QByteArray("adultage") << QByteArray("9") << 10L;
    QTest::newRow("adultage 26") << QByteArray("adultage") << QByteArray("26") << 25L;
    QTest::newRow("fontsize 0") << QByteArray("fontsize") << QByteArray("0") << 1L;
    QTest::newRow("fontsize 401") << QByteArray("fontsize") << QByteArray("401") << 400L;
    QTest::newRow("headtext -1") << QByteArray("headtext") << QByteArray("-1") << 0L;
    QTest::newRow("headtext 16777216") << QByteArray("headtext") << QByteArray("16777216") << 16777215L;
    QTest::newRow("headbkgrnd largest int") << QByteArray("headbkgrnd") << QByteArray("2147483647") << 16777215L;
    QTest::newRow("headbkgrnd smallest int") << QByteArray("headbkgrnd") << QByteArray("-2147483648") << 0L;
  }
  void numbers_outside_their_limits_take_the_nearer_limit() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, stored);
    QFETCH(long, expected);
    // Only the one key is written, so every other number setting must come out at its default. The
    // loop then finds the setting whose IniKey matches the key.
    const TTimelineSettings settings = LoadFrom("[settings]\n" + key + "=" + stored + "\n");
    const TNumberSetting* number = nullptr;
    for (const TNumberSetting* each : NumberSettings()) {
      if (key == each->IniKey) number = each;
    }
    QVERIFY(number != nullptr);
    QCOMPARE(number->Get(settings), expected);
    // The others keep their defaults.
    for (const TNumberSetting* other : NumberSettings()) {
      if (other == number) continue;
      QCOMPARE(other->Get(settings), other->Default());
    }
  }

  // The limits themselves are taken as stored.
  void numbers_at_their_limits_are_taken() {
    for (const TNumberSetting* number : NumberSettings()) {
      for (const long value : {number->Low, number->High}) {
        // The qlonglong cast picks an unambiguous QByteArray::number overload for the long value.
        // Because each LoadFrom rewrites the file, only one line is present per load.
        const QByteArray line = QByteArray(number->IniKey) + "=" + QByteArray::number(qlonglong(value));
        QCOMPARE(number->Get(LoadFrom("[settings]\n" + line + "\n")), value);
      }
    }
  }

  void booleans_are_true_only_for_1_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("expected");
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("2") << QByteArray("2") << false;
    QTest::newRow("-1") << QByteArray("-1") << false;
    QTest::newRow("yes") << QByteArray("yes") << false;
  }
  void booleans_are_true_only_for_1() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, expected);
    // Both keys take the same value, so one row checks two booleans. Only "1" counts as true; "2",
    // "-1" and "yes" do not.
    const TTimelineSettings settings = LoadFrom("[settings]\nshowiso=" + stored + "\nmarksubj=" + stored + "\n");
    QCOMPARE(settings.ShowIso, expected);
    QCOMPARE(settings.MarkSubject, expected);
  }

  void colours_and_keys_ignore_case() {
    // The section and key are written in mixed case and still read. 255 is 0x0000FF and 16711680
    // is 0xFF0000, so a mix-up between the two colours would show.
    const TTimelineSettings settings = LoadFrom("[Settings]\nHeadBkgrnd=255\nheadtext=16711680\n");
    QCOMPARE(settings.HeadBackColour, 255u);
    QCOMPARE(settings.HeadTextColour, 16711680u);
  }

  void save_and_load_round_trip() {
    TTimelineSettings saved;
    saved.MaxLevel = 3;
    saved.MinLevel = 1;
    saved.MaxDistance = 4;
    saved.MaxAge = 95;
    saved.AdultAge = 18;
    saved.ShowIso = true;
    saved.MarkSubject = true;
    saved.SheetFontName = "DejaVu Serif";
    saved.SheetFontSize = 14;
    saved.HeadTextColour = 255;
    saved.HeadBackColour = 0x00FFFF;
    // The space and the ü test a path that is not plain ASCII; toStdString turns it into UTF-8,
    // and it must come back unchanged.
    saved.EventFileName = (folder_->Path() + "/Ereignisse ü.txt").toStdString();
    // The loaded values show the field order: Left 10, Top 20, Height 480, Width 640.
    const TWindowPlace place{10, 20, 480, 640};
    auto store = NewStore();
    store->WriteStartFolder(ini::Input, "/data/family/smith.ged");
    store->SaveSettings(saved, place);

    TTimelineSettings loaded;
    TWindowPlace loadedPlace;
    store->LoadSettings(loaded, loadedPlace, QSize(1920, 1080));
    QCOMPARE(loaded.MaxLevel, saved.MaxLevel);
    QCOMPARE(loaded.MinLevel, saved.MinLevel);
    QCOMPARE(loaded.MaxDistance, saved.MaxDistance);
    QCOMPARE(loaded.MaxAge, saved.MaxAge);
    QCOMPARE(loaded.AdultAge, saved.AdultAge);
    QCOMPARE(loaded.ShowIso, true);
    QCOMPARE(loaded.MarkSubject, true);
    QCOMPARE(loaded.SheetFontName, saved.SheetFontName);
    QCOMPARE(loaded.SheetFontSize, 14);
    QCOMPARE(loaded.HeadTextColour, 255u);
    QCOMPARE(loaded.HeadBackColour, 0x00FFFFu);
    QCOMPARE(loaded.EventFileName, saved.EventFileName);
    QCOMPARE(loadedPlace.Left, 10);
    QCOMPARE(loadedPlace.Top, 20);
    QCOMPARE(loadedPlace.Height, 480);
    QCOMPARE(loadedPlace.Width, 640);

    // Booleans as 0 and 1, the folders kept, and nothing but the file left in the folder.
    const QByteArray text = ReadIniText(folder_->SettingsFolder());
    QVERIFY(text.contains("showiso=1\n"));
    // Writing the input folder from "/data/family/smith.ged" keeps only the folder, with its
    // trailing separator.
    QVERIFY(text.contains("input=/data/family/\n"));
    // This shows that saving leaves no temporary or backup file beside the settings file.
    QCOMPARE(QDir(folder_->SettingsFolder()).entryList(QDir::Files), QStringList{"yorvane.INI"});
  }

  // The settings of readable rows are written only while on: a file saved with them off is the file saved
  // before they existed.
  void readable_rows_are_stored_only_while_on() {
    auto store = NewStore();
    TTimelineSettings off;
    store->SaveSettings(off, TWindowPlace{10, 20, 480, 640});
    const QByteArray before = ReadIniText(folder_->SettingsFolder());
    for (const char* key : {"namerelationships", "tidynames", "listeveryone"}) QVERIFY(!before.contains(key));

    TTimelineSettings on;
    // The load below shows that MakeReadable turns on all three of NameRelationships, TidyNames
    // and ListEveryone.
    MakeReadable(on);
    store->SaveSettings(on, TWindowPlace{10, 20, 480, 640});
    QVERIFY(ReadIniText(folder_->SettingsFolder()).contains("namerelationships=1\n"));
    TTimelineSettings loaded;
    TWindowPlace place;
    store->LoadSettings(loaded, place, QSize(1920, 1080));
    QVERIFY(loaded.NameRelationships && loaded.TidyNames && loaded.ListEveryone);

    // With one flag off and the others on, each is stored separately and reads back on its own.
    loaded.TidyNames = false;
    store->SaveSettings(loaded, place);
    store->LoadSettings(loaded, place, QSize(1920, 1080));
    QVERIFY(loaded.NameRelationships && !loaded.TidyNames && loaded.ListEveryone);
    // Saving with all three off must give exactly the first file's bytes, so turned-off keys are
    // removed, not written as 0.
    store->SaveSettings(off, TWindowPlace{10, 20, 480, 640});
    QCOMPARE(ReadIniText(folder_->SettingsFolder()), before);
  }

  void start_folders_default_to_home_and_keep_a_trailing_separator() {
    auto store = NewStore();
    // With nothing stored, each start folder is the home path, which has no trailing separator.
    QCOMPARE(store->ReadStartFolder(ini::Output), QDir::homePath());
    store->WriteStartFolder(ini::Output, folder_->Path() + "/out/timeline.xls");
    QCOMPARE(store->ReadStartFolder(ini::Output), folder_->Path() + "/out/");
    // Writing the Output folder leaves the Input folder unchanged.
    QCOMPARE(store->ReadStartFolder(ini::Input), QDir::homePath());
  }

  void an_unwritable_settings_file_fails_with_its_name() {
    // A plain file where the settings folder should be: no user, root included, can write under it.
    const QString notAFolder = folder_->WriteFile("not-a-folder", "x");
    // The store is given a plain file as its folder, so creating x.INI inside it must fail. Only
    // std::runtime_error is caught; any other exception type leaves the test.
    const TSettingsStore store(notAFolder, "x.INI");
    try {
      store.WriteEventFile("/tmp/events.txt");
      QFAIL("the write did not fail");
    } catch (const std::runtime_error& error) {
      QVERIFY2(QString::fromUtf8(error.what()).startsWith("Cannot write the settings file " + notAFolder + "/x.INI"),
               error.what());
    }
  }

  // After six adds only five are kept, newest first, so family1 is dropped. The numbered keys
  // start at 1, key 6 is never written, and LastItemIndex is 1, the newest entry's position.
  void six_opens_keep_the_five_newest_first() {
    auto store = NewStore();
    const TRecentFiles recent(*store);
    QStringList files;
    for (int n = 1; n <= 6; ++n) files << folder_->WriteFile(QString("family%1.ged").arg(n), "0 HEAD\n");
    for (const QString& file : files) recent.Add(file);
    QCOMPARE(recent.Read(), (QStringList{files[5], files[4], files[3], files[2], files[1]}));
    QCOMPARE(recent.LastItemIndex(), 1);
    const QByteArray text = ReadIniText(folder_->SettingsFolder());
    QVERIFY(text.contains("[File History]\n1=" + files[5].toUtf8() + "\n"));
    QVERIFY(!text.contains("6="));

    // Opening one again moves it to the front and keeps one entry for it.
    recent.Add(files[2]);
    QCOMPARE(recent.Read(), (QStringList{files[2], files[5], files[4], files[3], files[1]}));
  }

  // A missing file stays listed until the user picks it and is told (the window's test shows that).
  void reading_keeps_missing_files_drops_duplicates_and_stops_at_a_gap() {
    const QString a = folder_->WriteFile("a.ged", "0 HEAD\n");
    const QString b = folder_->WriteFile("B.ged", "0 HEAD\n");
    // B.ged and b.ged differ only in case, and the expected list keeps just the first, so
    // duplicates are matched without regard to case. Key 5 is missing, so the entry at key 6 is
    // never read.
    const QString bLower = folder_->WriteFile("b.ged", "0 HEAD\n");
    const QString c = folder_->WriteFile("c.ged", "0 HEAD\n");
    WriteIni(("[File History]\n1=" + folder_->Path() + "/gone.ged\n2=" + a + "\n3=" + b + "\n4=" + bLower +
              "\n6=" + c + "\nLastItemIndex=2\n")
                 .toUtf8());
    auto store = NewStore();
    const TRecentFiles recent(*store);
    const QString gone = folder_->Path() + "/gone.ged";
    QCOMPARE(recent.Read(), (QStringList{gone, a, b}));
    QCOMPARE(recent.LastItemIndex(), 2);

    // Removing b leaves a at position 2, so LastItemIndex stays 2. After gone is removed, a moves
    // to position 1.
    recent.Remove(b);
    QCOMPARE(recent.Read(), (QStringList{gone, a}));
    QCOMPARE(recent.LastItemIndex(), 2);
    recent.Remove(gone);
    QCOMPARE(recent.Read(), QStringList{a});
    // The index of the entry last opened now points past the list.
    QCOMPARE(recent.LastItemIndex(), 0);
  }
};

// This runs the tests without a GUI application object, which is enough because this file uses no
// widgets.
QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
