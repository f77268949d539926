// yorvane-cli timelines, run in-process: the ways of choosing people, the files and their names, the index,
// bad ids and outputs, and the JSON rows of timeline --json and timelines --format jsonl.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_run.h"

namespace yorvane::cli {
namespace {

namespace fs = std::filesystem;

const std::string kExample = YORVANE_FIXTURE_DIR "/worked_example.ged";

using testing::ReadText;
using TRun = testing::TCliRun;

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class TimelinesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("yorvane_timelines_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  // Runs timelines on the file with the arguments, into the folder "out", in csv with a fixed today.
  TRun Timelines(const std::string& file, std::vector<std::string> args) {
    args.insert(args.begin(), {"timelines", file, "-o", (folder_ / "out").string(), "--today", "2026-12-14"});
    if (std::find(args.begin(), args.end(), "--format") == args.end()) args.insert(args.end(), {"--format", "csv"});
    return testing::RunCliLine(args);
  }
  // The ids of index.csv, in its order.
  std::vector<std::string> IndexIds() const {
    std::vector<std::string> ids;
    const auto lines = Lines(ReadText(folder_ / "out" / "index.csv"));
    for (std::size_t i = 1; i < lines.size(); ++i) ids.push_back(lines[i].substr(0, lines[i].find(',')));
    return ids;
  }
  std::set<std::string> Files() const {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_ / "out")) files.insert(entry.path().filename().string());
    return files;
  }

  fs::path folder_;
};

TEST_F(TimelinesCommandTest, each_way_of_choosing_people) {
  WriteText(folder_ / "ids.txt", "# the parents\nI3\n\nI2\r\nI3\n");
  struct TCase {
    std::vector<std::string> Selection;
    std::vector<std::string> Ids;  // in index.csv
    int ExitCode;
  };
  const TCase cases[] = {
      {{"--all"}, {"I3", "I5", "I4", "I1", "I6", "I2"}, 0},  // the order of the subject list
      {{"--ids", "I1,I4"}, {"I1", "I4"}, 0},
      {{"--ids", "i4,,I4"}, {"i4", "I4"}, 0},  // ids as given; the same id twice is built once
      {{"--ids-from", (folder_ / "ids.txt").string()}, {"I3", "I2"}, 0},
      {{"--match", "SMITH, J"}, {"I4", "I1"}, 0},
      {{"--ids", "I1,NOBODY,F1"}, {"I1"}, 1},  // no individual: told, left out
  };
  for (const TCase& c : cases) {
    fs::remove_all(folder_ / "out");
    const TRun run = Timelines(kExample, c.Selection);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Selection[0] << run.Err;
    EXPECT_EQ(IndexIds(), c.Ids) << c.Selection[0];
    EXPECT_EQ(Files().size(), c.Ids.size() + 1) << c.Selection[0];  // and index.csv
  }
  const TRun bad = Timelines(kExample, {"--ids", "I1,NOBODY,F1"});
  EXPECT_NE(bad.Err.find("\"NOBODY\" names no individual"), std::string::npos) << bad.Err;
  EXPECT_NE(bad.Err.find("\"F1\" names no individual"), std::string::npos) << bad.Err;
  EXPECT_NE(bad.Err.find("2 id(s) named no individual"), std::string::npos) << bad.Err;
}

// Every file is what timeline gives for that person alone, right after a load: builds of other people before
// it (whose assumed marriages a single core would keep) change nothing, whatever the number of workers.
TEST_F(TimelinesCommandTest, each_file_is_the_single_timeline_of_its_person) {
  for (const char* jobs : {"1", "3"}) {
    fs::remove_all(folder_ / "out");
    ASSERT_EQ(Timelines(kExample, {"--all", "--jobs", jobs, "--max-age", "60"}).ExitCode, 0);
    const auto index = Lines(ReadText(folder_ / "out" / "index.csv"));
    ASSERT_EQ(index.size(), 7u);
    EXPECT_EQ(index[0], "id,name,birth,death,rows,file");
    EXPECT_EQ(index[4], "I1,John Smith,12 MAR 1850,1920,71,John Smith (I1).csv");
    for (std::size_t i = 1; i < index.size(); ++i) {
      const std::string id = index[i].substr(0, index[i].find(','));
      const std::string file = index[i].substr(index[i].rfind(',') + 1);
      const fs::path single = folder_ / "single.csv";
      ASSERT_EQ(testing::RunCliLine({"timeline", kExample, id, "--today", "2026-12-14", "--max-age", "60", "-o", single.string()}).ExitCode, 0);
      EXPECT_EQ(ReadText(folder_ / "out" / file), ReadText(single)) << id << " with " << jobs << " workers";
    }
  }
}

TEST_F(TimelinesCommandTest, web_pages_are_the_single_timelines_of_their_people) {
  ASSERT_EQ(Timelines(kExample, {"--ids", "I1,I4", "--format", "html", "--show-iso"}).ExitCode, 0);
  EXPECT_EQ(Files(), (std::set<std::string>{"index.csv", "John Smith (I1).html", "Jane Smith (I4).html"}));
  const fs::path single = folder_ / "single.html";
  ASSERT_EQ(testing::RunCliLine({"timeline", kExample, "I1", "--today", "2026-12-14", "--show-iso", "-o",
                                 single.string()}).ExitCode, 0);
  EXPECT_EQ(ReadText(folder_ / "out" / "John Smith (I1).html"), ReadText(single));
  EXPECT_EQ(ReadText(single).rfind("<!DOCTYPE html>", 0), 0u);
}

TEST_F(TimelinesCommandTest, names_that_clash_get_a_number) {
  // Two people named alike whose ids differ by case or by a slash: their proposed names are alike once
  // case is ignored and the slash made safe.
  const fs::path file = folder_ / "alike.ged";
  WriteText(file,
            "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n0 @i1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n"
            "2 DATE 1851\n0 @I-2@ INDI\n1 NAME Bo /Ray/\n1 BIRT\n2 DATE 1852\n0 @I/2@ INDI\n1 NAME Bo /Ray/\n"
            "1 BIRT\n2 DATE 1853\n0 TRLR\n");
  ASSERT_EQ(Timelines(file.string(), {"--ids", "I1,i1,I-2,I/2"}).ExitCode, 0);
  EXPECT_EQ(Files(), (std::set<std::string>{"Ann Lee (I1).csv", "Ann Lee (i1) 2.csv", "Bo Ray (I-2).csv",
                                            "Bo Ray (I-2) 2.csv", "index.csv"}));
  EXPECT_NE(ReadText(folder_ / "out" / "Bo Ray (I-2) 2.csv").find("1853"), std::string::npos);
}

// A family and an individual under one id, the family first: the subject list lists the individual, and
// timeline, timelines --all and --match all build that individual (--all and --match used to crash).
TEST_F(TimelinesCommandTest, an_individual_after_a_family_of_its_id_is_the_one_listed_and_built) {
  const fs::path file = folder_ / "shared_id.ged";
  WriteText(file,
            "0 HEAD\n0 @I1@ FAM\n1 HUSB @I2@\n0 @I2@ INDI\n1 NAME Hal /Roe/\n1 FAMS @I1@\n"
            "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n0 TRLR\n");
  const TRun subjects = testing::RunCliCommand("subjects", {file.string()});
  ASSERT_EQ(subjects.ExitCode, 0) << subjects.Err;
  EXPECT_NE(subjects.Out.find("Lee, Ann : I1"), std::string::npos) << subjects.Out;
  const TRun single = testing::RunCliLine({"timeline", file.string(), "I1", "--today", "2026-12-14", "--events", ""});
  ASSERT_EQ(single.ExitCode, 0) << single.Err;
  EXPECT_NE(single.Out.find("was born"), std::string::npos) << single.Out;
  for (const std::vector<std::string>& selection : {std::vector<std::string>{"--all"}, {"--match", "Lee"}}) {
    fs::remove_all(folder_ / "out");
    const TRun run = Timelines(file.string(), selection);
    ASSERT_EQ(run.ExitCode, 0) << selection[0] << run.Err;
    EXPECT_TRUE(Files().count("Ann Lee (I1).csv")) << selection[0];
    EXPECT_NE(ReadText(folder_ / "out" / "Ann Lee (I1).csv").find("was born"), std::string::npos);
  }
}

// A name that a spreadsheet would take for a formula is guarded in the index's name column, but the file
// column names the file as it is on the disk.
TEST_F(TimelinesCommandTest, the_index_names_each_file_as_it_is_on_the_disk) {
  const fs::path file = folder_ / "dash.ged";
  WriteText(file, "0 HEAD\n0 @I13@ INDI\n1 NAME -dash /Minus/\n1 BIRT\n2 DATE 1850\n0 TRLR\n");
  ASSERT_EQ(Timelines(file.string(), {"--all", "--events", ""}).ExitCode, 0);
  const auto index = Lines(ReadText(folder_ / "out" / "index.csv"));
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[1], "I13,'-dash Minus,1850,,2,-dash Minus (I13).csv");
  EXPECT_TRUE(fs::is_regular_file(folder_ / "out" / "-dash Minus (I13).csv"));
}

// A folder others can write in may hold links planted under the names a run writes (index.csv, a person's
// file): the run replaces each link with its file and never writes where a link points.
TEST_F(TimelinesCommandTest, links_planted_in_the_output_folder_are_replaced_not_followed) {
  fs::create_directories(folder_ / "out");
  WriteText(folder_ / "victim-index", "keep me\n");
  WriteText(folder_ / "victim-person", "keep me too\n");
  fs::create_symlink(folder_ / "victim-index", folder_ / "out" / "index.csv");
  fs::create_symlink(folder_ / "victim-person", folder_ / "out" / "John Smith (I1).csv");
  // A link to a file the user may not write is replaced all the same.
  fs::create_symlink("/proc/version", folder_ / "out" / "Jane Smith (I4).csv");
  const TRun run = Timelines(kExample, {"--ids", "I1,I4"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadText(folder_ / "victim-index"), "keep me\n");
  EXPECT_EQ(ReadText(folder_ / "victim-person"), "keep me too\n");
  for (const char* name : {"index.csv", "John Smith (I1).csv", "Jane Smith (I4).csv"}) {
    EXPECT_FALSE(fs::is_symlink(folder_ / "out" / name)) << name;
    EXPECT_TRUE(fs::is_regular_file(folder_ / "out" / name)) << name;
  }
  EXPECT_EQ(IndexIds(), (std::vector<std::string>{"I1", "I4"}));
}

// File names stay usable: a long name is cut in the name, keeping "(ID)"; a name beginning with "." does not
// make a hidden file; an ids file that begins with a UTF-8 byte-order mark keeps its first id.
TEST_F(TimelinesCommandTest, batch_names_keep_the_id_and_show_and_the_first_id_of_a_marked_file_counts) {
  const fs::path file = folder_ / "names.ged";
  const std::string longName(300, 'a');
  WriteText(file, "0 HEAD\n0 @I1@ INDI\n1 NAME " + longName + " /Lee/\n1 BIRT\n2 DATE 1850\n"
                  "0 @I2@ INDI\n1 NAME .hidden /Roe/\n1 BIRT\n2 DATE 1851\n0 TRLR\n");
  WriteText(folder_ / "ids.txt", "\xEF\xBB\xBFI1\r\nI2\r\n");
  const TRun run = Timelines(file.string(), {"--ids-from", (folder_ / "ids.txt").string(), "--events", ""});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(IndexIds(), (std::vector<std::string>{"I1", "I2"}));
  const std::set<std::string> files = Files();
  EXPECT_TRUE(files.count("_hidden Roe (I2).csv")) << *files.begin();
  const auto cut = std::find_if(files.begin(), files.end(), [](const std::string& f) { return f.starts_with("aaa"); });
  ASSERT_NE(cut, files.end());
  EXPECT_TRUE(cut->ends_with(" (I1).csv")) << *cut;
  EXPECT_EQ(cut->size(), 200u + 4u);
}

// A disk that fills during a run (a small tmpfs mounted in a private namespace) stops the run at the first
// file that finds no room: the files already whole keep their names and the index lists exactly them, no
// temporary is left, and the run says how many were written.
TEST_F(TimelinesCommandTest, a_full_disk_stops_the_run_and_indexes_what_is_whole) {
  if (std::system("unshare -Urm true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no private mount namespace here";
  const fs::path disk = folder_ / "disk";
  fs::create_directories(disk);
  const auto quoted = [](const fs::path& path) { return "'" + path.string() + "'"; };
  WriteText(folder_ / "run.sh",
            "mount -t tmpfs -o size=200k tmpfs " + quoted(disk) + " || exit 99\n" +
                quoted(fs::path(YORVANE_BIN_DIR) / "yorvane-cli") + " timelines " +
                quoted(fs::path(YORVANE_GEDCOM_DIR) / "royal92.ged") + " --all --format csv --jobs 1 --today 2026-12-14 -o " +
                quoted(disk / "out") + " 2>" + quoted(folder_ / "err.txt") + "\n" +
                "echo $? >" + quoted(folder_ / "code.txt") + "\n" +
                "ls -A " + quoted(disk / "out") + " >" + quoted(folder_ / "files.txt") + "\n" +
                "cat " + quoted(disk / "out" / "index.csv") + " >" + quoted(folder_ / "index.txt") + "\n");
  ASSERT_EQ(std::system(("unshare -Urm sh " + quoted(folder_ / "run.sh")).c_str()), 0);
  EXPECT_EQ(ReadText(folder_ / "code.txt"), "1\n");
  const std::string err = ReadText(folder_ / "err.txt");
  std::vector<std::string> files = Lines(ReadText(folder_ / "files.txt"));
  for (const std::string& file : files) EXPECT_NE(file[0], '.') << "a temporary file is left: " << file;
  std::erase(files, "index.csv");
  const std::vector<std::string> index = Lines(ReadText(folder_ / "index.txt"));
  ASSERT_FALSE(index.empty());
  EXPECT_EQ(index.size() - 1, files.size());
  EXPECT_GT(files.size(), 0u);
  EXPECT_LT(files.size(), 1735u);
  EXPECT_NE(err.find("the disk is full: " + std::to_string(files.size()) + " of 1735 timelines written"), std::string::npos)
      << err;
  // The run stopped: a few files in hand were told, not one for every person left.
  EXPECT_LT(Lines(err).size(), 10u) << err;
}

// --match ignores case in every script, as a reader of the names expects.
TEST_F(TimelinesCommandTest, match_ignores_the_case_of_letters_beyond_ascii) {
  const fs::path file = folder_ / "accents.ged";
  WriteText(file, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME \xC3\xA9 /\xC3\x89lan/\n1 BIRT\n2 DATE 1850\n"
                  "0 @I2@ INDI\n1 NAME Anna /Wei\xC3\x9F/\n1 BIRT\n2 DATE 1851\n0 TRLR\n");
  for (const auto& [match, id] : {std::pair{"\xC3\xA9lan", "I1"}, std::pair{"WEISS", "I2"}}) {
    fs::remove_all(folder_ / "out");
    const TRun run = Timelines(file.string(), {"--match", match, "--events", ""});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(IndexIds(), std::vector<std::string>{id}) << match;
  }
}

TEST_F(TimelinesCommandTest, outputs_that_cannot_be_written) {
  // A folder that cannot be made stops the run at once.
  WriteText(folder_ / "a file", "");
  const TRun noFolder = testing::RunCliLine({"timelines", kExample, "--all", "-o", (folder_ / "a file" / "out").string()});
  EXPECT_EQ(noFolder.ExitCode, 2);
  EXPECT_NE(noFolder.Err.find("cannot make the folder"), std::string::npos) << noFolder.Err;
  // A person whose file cannot be written is told; the others are written, and the index lists them.
  fs::create_directories(folder_ / "out" / "John Smith (I1).csv");
  const TRun run = Timelines(kExample, {"--ids", "I1,I4"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("I1: "), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("1 timeline(s) could not be written whole"), std::string::npos) << run.Err;
  EXPECT_EQ(IndexIds(), (std::vector<std::string>{"I4"}));
  EXPECT_TRUE(fs::is_regular_file(folder_ / "out" / "Jane Smith (I4).csv"));
  // No file is left half-written: nothing but the two files and the index (and the folder in the way).
  EXPECT_EQ(Files().size(), 3u);
}

TEST_F(TimelinesCommandTest, an_interrupted_run_names_the_files_written_and_leaves_no_temporary) {
  // Ctrl-C, or the terminal closed (SIGHUP), while the people are being built: the run stops once the people
  // in hand are done, the files written take their names and the index lists exactly them. A signal that comes
  // after the run is ignored here, so that it cannot end the tests.
  for (const int signal : {SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGHUP");
    fs::remove_all(folder_ / "out");
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(signal, &ignore, &old);
    // The signal comes once the first file is being written: the people are being built. (A fixed wait can end
    // before the file is loaded when the machine is busy or the build is slow, as under ThreadSanitizer.)
    std::thread interrupt([out = folder_ / "out", signal] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      for (std::error_code error; std::chrono::steady_clock::now() < deadline;) {
        if (fs::exists(out, error) && !fs::is_empty(out, error)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      kill(getpid(), signal);
    });
    const TRun run = Timelines(YORVANE_GEDCOM_DIR "/royal92.ged", {"--all", "--format", "xlsx", "--jobs", "1"});
    interrupt.join();
    sigaction(signal, &old, nullptr);

    std::set<std::string> files = Files();
    for (const std::string& file : files) EXPECT_NE(file[0], '.') << "a temporary file is left: " << file;
    ASSERT_EQ(files.erase("index.csv"), 1u);
    const std::size_t listed = IndexIds().size();
    EXPECT_EQ(files.size(), listed);
    if (run.ExitCode == 0) continue;  // the run ended before the signal came
    EXPECT_EQ(run.ExitCode, 130) << run.Err;
    EXPECT_NE(run.Err.find("interrupted: " + std::to_string(listed) + " of 1735 timelines written"), std::string::npos)
        << run.Err;
    EXPECT_LT(listed, 1735u);
  }
}

// A run killed at once (SIGKILL: the out-of-memory killer; it cannot be caught) leaves hidden temporaries and
// no index. The next run into the folder removes the temporaries and lists every timeline file there: those of
// the killed run, of earlier indexed runs and its own, with the run of each.
TEST_F(TimelinesCommandTest, a_rerun_after_a_killed_run_removes_its_temporaries_and_lists_every_file) {
  const fs::path out = folder_ / "out";
  fs::create_directories(out);
  const std::string command = "exec '" + std::string(YORVANE_BIN_DIR) + "/yorvane-cli' timelines '" +
                              YORVANE_GEDCOM_DIR + "/royal92.ged' --all --format csv --jobs 1 --events '' -o '" +
                              out.string() + "' >/dev/null 2>&1";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Killed once its first files are being written.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto named = [&] {
    const std::set<std::string> files = Files();
    return std::count_if(files.begin(), files.end(), [](const std::string& f) { return f[0] != '.'; });
  };
  while (std::chrono::steady_clock::now() < deadline && named() == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // A temporary of the pattern a save makes, as a kill in the middle of a write leaves one, and a hidden file
  // of the user's that is no temporary of ours.
  WriteText(out / ".Ann Lee (I9).csv.Ab12Z9", "half");
  WriteText(out / ".notes", "mine");
  const std::set<std::string> before = Files();
  ASSERT_FALSE(before.count("index.csv"));

  ASSERT_EQ(Timelines(kExample, {"--ids", "I1", "--events", ""}).ExitCode, 0);
  ASSERT_EQ(Timelines(kExample, {"--ids", "I4", "--events", ""}).ExitCode, 0);
  std::set<std::string> files = Files();
  for (const std::string& file : files) {
    EXPECT_TRUE(file[0] != '.' || file == ".notes") << "a temporary file is left: " << file;
  }
  files.erase(".notes");
  ASSERT_EQ(files.erase("index.csv"), 1u);
  const std::vector<std::string> index = Lines(ReadText(out / "index.csv"));
  ASSERT_FALSE(index.empty());
  EXPECT_EQ(index[0], "id,name,birth,death,rows,file,run");
  std::set<std::string> listed, runs;
  for (std::size_t i = 1; i < index.size(); ++i) {
    listed.insert(index[i].substr(index[i].rfind(',', index[i].rfind(',') - 1) + 1,
                                  index[i].rfind(',') - index[i].rfind(',', index[i].rfind(',') - 1) - 1));
    runs.insert(index[i].substr(index[i].rfind(',') + 1));
  }
  EXPECT_EQ(index.size() - 1, files.size()) << ReadText(out / "index.csv");
  EXPECT_GE(runs.size(), 2u);  // the killed run's and the indexed ones'
  EXPECT_TRUE(runs.count("unindexed"));
  EXPECT_TRUE(std::any_of(index.begin(), index.end(), [](const std::string& row) {
    return row.starts_with("I1,John Smith,12 MAR 1850,1920,");
  }));
  EXPECT_TRUE(std::any_of(index.begin(), index.end(), [](const std::string& row) { return row.starts_with("I4,Jane Smith,"); }));
  // A file listed before that is gone is dropped.
  fs::remove(out / "John Smith (I1).csv");
  ASSERT_EQ(Timelines(kExample, {"--ids", "I4", "--events", ""}).ExitCode, 0);
  EXPECT_EQ(ReadText(out / "index.csv").find("John Smith (I1).csv"), std::string::npos);
}

// Two individuals under one id (merged files have them): told once at every load, and timelines writes each,
// the second under a name that says so.
TEST_F(TimelinesCommandTest, two_individuals_under_one_id_are_told_and_each_written_once) {
  const fs::path file = folder_ / "dup.ged";
  WriteText(file, "0 HEAD\n0 @I1@ INDI\n1 NAME First /Dup/\n1 BIRT\n2 DATE 1850\n"
                  "0 @I1@ INDI\n1 NAME Second /Dup/\n1 BIRT\n2 DATE 1860\n0 @I2@ INDI\n1 NAME Third /One/\n1 BIRT\n"
                  "2 DATE 1870\n0 TRLR\n");
  const std::string told = "yorvane-cli: 1 id names more than one individual: I1\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"subjects", file.string()}, {"timeline", file.string(), "I1", "--events", ""},
        {"chart", file.string(), "I1", "--events", ""}}) {
    const TRun run = testing::RunCliLine(args);
    EXPECT_EQ(run.ExitCode, 0) << args[0] << run.Err;
    EXPECT_EQ(run.Err, told) << args[0];
  }
  // timeline ID names the first individual of the id.
  EXPECT_NE(testing::RunCliLine({"timeline", file.string(), "I1", "--events", ""}).Out.find("First Dup"), std::string::npos);
  for (const std::vector<std::string>& selection : {std::vector<std::string>{"--all"}, {"--match", "dup"}}) {
    fs::remove_all(folder_ / "out");
    const TRun run = Timelines(file.string(), selection);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err.find(told), 0u) << run.Err;
    EXPECT_NE(ReadText(folder_ / "out" / "First Dup (I1).csv").find("First Dup"), std::string::npos);
    EXPECT_NE(ReadText(folder_ / "out" / "Second Dup (I1, second).csv").find("Second Dup"), std::string::npos);
    EXPECT_NE(ReadText(folder_ / "out" / "index.csv").find("I1,Second Dup,1860,,"),
              std::string::npos) << ReadText(folder_ / "out" / "index.csv");
  }
}

// A person who is their own ancestor (the subject's "father" is his son): the timeline tells the cycle with the
// people on it, and the rows of the others on it are marked.
TEST_F(TimelinesCommandTest, an_ancestry_cycle_is_told_and_its_rows_marked) {
  const fs::path file = folder_ / "cycle.ged";
  WriteText(file, "0 HEAD\n0 @I1@ INDI\n1 NAME Sam /Loop/\n1 SEX M\n1 BIRT\n2 DATE 1850\n1 FAMC @F1@\n1 FAMS @F2@\n"
                  "0 @I2@ INDI\n1 NAME Son /Loop/\n1 SEX M\n1 BIRT\n2 DATE 1870\n1 FAMC @F2@\n1 FAMS @F1@\n"
                  "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n");
  const TRun run = testing::RunCliLine({"timeline", file.string(), "I1", "--today", "2026-12-14", "--events", ""});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Err.find("An ancestry cycle: Sam Loop (I1), child of Son Loop (I2), child of Sam Loop (I1)."),
            std::string::npos) << run.Err;
  EXPECT_NE(run.Out.find("His father Son Loop was born (ancestry cycle)"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("\tHe was born\n"), std::string::npos) << run.Out;  // the subject's own rows unmarked
  const TRun batch = Timelines(file.string(), {"--ids", "I1", "--events", ""});
  EXPECT_EQ(batch.ExitCode, 0);
  EXPECT_NE(batch.Err.find("I1: An ancestry cycle"), std::string::npos) << batch.Err;
  // Without a cycle, not a word.
  EXPECT_EQ(testing::RunCliLine({"timeline", kExample, "I1", "--events", ""}).Err, "");
}

// A control character in a name cannot go into an .xlsx or .ods cell and is replaced: the file is written whole
// and the save succeeds, with a note; in a batch the person counts as written.
TEST_F(TimelinesCommandTest, a_replaced_character_is_a_note_not_a_failure) {
  const fs::path file = folder_ / "control.ged";
  WriteText(file, "0 HEAD\n0 @I1@ INDI\n1 NAME Ann\x01 /Lee/\n1 BIRT\n2 DATE 1850\n0 TRLR\n");
  for (const char* format : {"xlsx", "ods"}) {
    const fs::path saved = folder_ / (std::string("single.") + format);
    const TRun single = testing::RunCliLine({"timeline", file.string(), "I1", "--events", "", "-o", saved.string()});
    EXPECT_EQ(single.ExitCode, 0) << format << single.Err;
    EXPECT_NE(single.Err.find("Invalid character(s) in cell"), std::string::npos) << single.Err;
    EXPECT_TRUE(fs::is_regular_file(saved));
    fs::remove_all(folder_ / "out");
    const TRun batch = Timelines(file.string(), {"--all", "--events", "", "--format", format});
    EXPECT_EQ(batch.ExitCode, 0) << format << batch.Err;
    EXPECT_EQ(batch.Out, "1 of 1 timelines written to " + (folder_ / "out").string() + "\n");
    EXPECT_EQ(IndexIds(), std::vector<std::string>{"I1"});
  }
}

TEST_F(TimelinesCommandTest, bad_command_lines) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Message;
  };
  const TCase cases[] = {
      {{"timelines", kExample, "-o", "x"}, "choose the people"},
      {{"timelines", kExample, "--all", "--ids", "I1", "-o", "x"}, "choose the people once"},
      {{"timelines", kExample, "--all"}, "needs -o FOLDER"},
      {{"timelines", kExample, "--all", "-o", "x", "--format", "docx"}, "--format takes"},
      {{"timelines", kExample, "--all", "-o", "x", "--jobs", "0"}, "--jobs takes"},
      {{"timelines", "/no/such.ged", "--all", "-o", "x"}, "cannot open the GEDCOM file"},
      {{"timelines", kExample, "--ids-from", "/no/such.txt", "-o", "x"}, "cannot read the file of ids"},
  };
  for (const TCase& c : cases) {
    const TRun run = testing::RunCliLine(c.Args);
    EXPECT_EQ(run.ExitCode, 2) << c.Message;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
  }
}

// The fields of the JSON rows, row by row, for the worked example's subject.
TEST_F(TimelinesCommandTest, json_rows_carry_every_field) {
  const TRun run = testing::RunCliLine({"timeline", kExample, "I1", "--json", "--today", "2026-12-14", "--events", ""});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const auto lines = Lines(run.Out);
  const std::vector<std::string> expected{
      R"({"age":null,"date":"1820","sort":"18200000=","description":"His father William Smith was born","kind":"BIRT","relationship":"father","code":"suh","id":"I2"})",
      R"({"age":null,"date":"1825","sort":"18250000=","description":"His mother Mary Brown was born","kind":"BIRT","relationship":"mother","code":"suw","id":"I3"})",
      R"({"age":null,"date":"12 MAR 1850","sort":"18500312=","description":"He was born in Leeds","kind":"BIRT","relationship":"He","code":"s","id":"I1"})",
      R"({"age":1,"date":"1852","sort":"18520000=","description":"His sister Jane Smith was born","kind":"BIRT","relationship":"sister","code":"suc2","id":"I4"})",
      R"({"age":24,"date":"1875","sort":"18750000=","description":"He married Ann Green","kind":"MARR","relationship":"","code":"sd1","id":"F2"})",
  };
  ASSERT_GE(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
  EXPECT_EQ(lines.size(), 8u);  // the rows of the grid that show an entry
  // As a batch: the same objects, each beginning with the subject.
  ASSERT_EQ(Timelines(kExample, {"--ids", "I1", "--format", "jsonl", "--events", ""}).ExitCode, 0);
  const auto batch = Lines(ReadText(folder_ / "out" / "John Smith (I1).jsonl"));
  ASSERT_EQ(batch.size(), lines.size());
  EXPECT_EQ(batch[0], R"({"subject":"I1",)" + lines[0].substr(1));
  // Texts are escaped for JSON.
  const fs::path file = folder_ / "quotes.ged";
  WriteText(file, "0 @I1@ INDI\n1 NAME Ann \"Nan\" /Lee\\/\n1 BIRT\n2 DATE 1850\n2 PLAC A\tB\n");
  const TRun quoted = testing::RunCliLine({"timeline", file.string(), "I1", "--json", "--today", "2026-12-14", "--events", ""});
  EXPECT_NE(quoted.Out.find(R"("description":"Subject was born in A\tB")"), std::string::npos) << quoted.Out;
}

}  // namespace
}  // namespace yorvane::cli
