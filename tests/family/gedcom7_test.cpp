// GEDCOM 7.0 files and GEDZIP archives: the 7.0 line grammar, the links and structures the loader reads from
// them, and archives read through their gedcom.ged.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "family/ged_loader.h"
#include "family/ged_read_error.h"
#include "family/gedcom_check.h"
#include "family/gedfile.h"
#include "platform/zip_archive.h"
#include "support/model_text.h"
#include "support/temp_file.h"

namespace yorvane {
namespace {

using testing::ModelText;
using testing::TTempFile;

// Each case body is appended to one of these headers, so the same lines are read once as 7.0 (from
// HEAD.GEDC.VERS) and once as 5.5.1.
constexpr std::string_view kHead7 = "0 HEAD\n1 GEDC\n2 VERS 7.0\n";
constexpr std::string_view kHead551 = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";

// The directory macro is joined to "/" by string-literal concatenation, so it must expand to a
// string literal.
std::string Gedcom7Path(std::string_view name) { return std::string(YORVANE_GEDCOM7_DIR "/") + std::string(name); }

// Uses the overload that returns a new list.
std::string LoadText(std::string_view gedcom) {
  TTempFile file(gedcom);
  return ModelText(ReadGedRecords(file.Path()));
}

std::string LoadFileText(std::string_view name) { return ModelText(ReadGedRecords(Gedcom7Path(name))); }

// The values of every line, as TReadGed gives them.
std::vector<std::string> Values(const std::string& fileName) {
  // The reader is opened with true as its second argument. It gives one value per line until
  // ReadNext fails, and the expected values show CONT lines joined into the value of the line they
  // continue.
  std::vector<std::string> values;
  TReadGed reader(fileName, true);
  while (reader.ReadNext()) values.push_back(reader.GetValue());
  return values;
}

// An archive of the entries, written to a temporary file.
std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Each entry is deflated with a zero timestamp, and Finish gives the archive's bytes, which the
  // callers hand to TTempFile to write.
  TZipArchive archive;
  for (const auto& [name, data] : entries) archive.AddEntry(name, data, TZipMethod::Deflate, std::time_t{0});
  return archive.Finish();
}

// Only lines that the two grammars read differently. In 5.5.1 CONC joins with no space, so
// "/Lee/son" no longer ends with a surname and keeps its slashes. In 5.5.1 VOID is an ordinary id,
// so FAMC reaches the VOID family, while HUSB and CHIL still name nothing because that record is a
// family. There too, the deeper DATE under _SITE replaces 1850, which 7.0 prevents by passing over
// the whole extension subtree.
TEST(Gedcom7, the_same_lines_read_by_the_7_0_grammar_and_by_5_5_1) {
  struct Case {
    std::string_view What;
    std::string_view Body;
    std::string_view Model7;
    std::string_view Model551;
  };
  const Case cases[] = {
      {"CONC is no continuation in 7.0",
       "0 @I1@ INDI\n1 NAME Ann /Lee/\n2 CONC son\n",
       "I1 name=Ann Lee sex= famc/husb= wife= fams/chil=\n",
       "I1 name=Ann /Lee/son sex= famc/husb= wife= fams/chil=\n"},
      {"a leading @@ is one @ in 7.0, on the line and on each CONT; an inner @@ stays",
       "0 @I1@ INDI\n1 BIRT\n2 PLAC @@Home a@@b\n3 CONT @@@@ four\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  BIRT |  | @Home a@@b\n@@@ four\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  BIRT |  | @@Home a@@b\n@@@@ four\n"},
      {"@VOID@ names no record in 7.0, even where a record is stored under VOID",
       "0 @I1@ INDI\n1 FAMC @VOID@\n1 FAMS @VOID@\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @VOID@\n1 WIFE @I1@\n"
       "1 CHIL @VOID@\n0 @VOID@ FAM\n",
       "I1 name= sex= famc/husb= wife= fams/chil=,F1,\nF1 name= sex= famc/husb= wife=I1 fams/chil=,\n"
       "VOID name= sex= famc/husb= wife= fams/chil=\n",
       "I1 name= sex= famc/husb=VOID wife= fams/chil=VOID,F1,\nF1 name= sex= famc/husb= wife=I1 fams/chil=,\n"
       "VOID name= sex= famc/husb= wife= fams/chil=\n"},
      {"an extension structure inside an event is passed over with everything under it",
       "0 @I1@ INDI\n1 BIRT\n2 DATE 1850\n2 _SITE Old\n3 DATE 1900\n3 PLAC Nowhere\n2 PLAC York\n3 _LOC @L1@\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  BIRT | 1850 | York\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  BIRT | 1900 | York\n"},
      {"extension records and tags at level 1 stay out, as every unknown one does",
       "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 _CREATOR @U1@\n2 NAME Not her\n0 @U1@ _USER\n1 NAME Aliased\n"
       "1 DEAT\n2 DATE 1900\n",
       "I1 name=Ann Lee sex= famc/husb= wife= fams/chil=\n",
       "I1 name=Ann Lee sex= famc/husb= wife= fams/chil=\n"},
      {"7.0 writes a divorce DIV",
       "0 @F1@ FAM\n1 MARR\n2 DATE 1870\n1 DIV\n2 DATE 1880\n1 DIVO\n2 DATE 1890\n",
       "F1 name= sex= famc/husb= wife= fams/chil=\n  MARR | 1870 | \n  DIVO | 1880 | \n  DIVO | 1890 | \n",
       "F1 name= sex= famc/husb= wife= fams/chil=\n  MARR | 1870 | \n  DIVO | 1890 | \n"},
      {"an empty DATE with a PHRASE is undated; shared notes stay out",
       "0 @I1@ INDI\n1 SNOTE @N1@\n1 BIRT\n2 DATE\n3 PHRASE The Tuesday after the flood\n0 @N1@ SNOTE A note\n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  BIRT |  | \n",
       "I1 name= sex= famc/husb= wife= fams/chil=\n  BIRT |  | \n"},
  };
  // The same body is loaded under each header and checked against that grammar's model.
  for (const Case& c : cases) {
    EXPECT_EQ(LoadText(std::string(kHead7) + std::string(c.Body)), c.Model7) << c.What;
    EXPECT_EQ(LoadText(std::string(kHead551) + std::string(c.Body)), c.Model551) << c.What;
  }
}

// A byte-order mark before HEAD still counts, and so does "7.0.14". A VERS under SOUR, "70", or a
// GEDC outside HEAD does not.
TEST(Gedcom7, the_version_comes_from_the_vers_of_head_gedc_only) {
  struct Case {
    std::string_view Head;
    bool Gedcom7;
  };
  const Case cases[] = {
      {"0 HEAD\n1 GEDC\n2 VERS 7.0\n", true},
      {"\xEF\xBB\xBF" "0 HEAD\n1 SOUR X\n2 VERS 1\n1 GEDC\n2 VERS 7.0.14\n", true},
      {"0 HEAD\n1 SOUR Program\n2 VERS 7.0\n1 GEDC\n2 VERS 5.5.1\n", false},
      {"0 HEAD\n1 SOUR Program\n2 VERS 7.0\n", false},
      {"0 HEAD\n1 GEDC\n2 VERS 70\n", false},
      {"0 @I1@ INDI\n1 GEDC\n2 VERS 7.0\n", false},
  };
  for (const Case& c : cases) {
    // The appended NAME has a CONC line, so the name shows which grammar was used: "A B" when CONC
    // is passed over, "A /B/c" when it continues the name.
    TTempFile file(std::string(c.Head) + "0 @I1@ INDI\n1 NAME A /B/\n2 CONC c\n");
    const TRecordList records = ReadGedRecords(file.Path());
    EXPECT_EQ(records.IsGedcom7(), c.Gedcom7) << c.Head;
    // The last individual is taken because in the final case the header text itself holds an
    // individual, I1.
    EXPECT_EQ(records.Individual(static_cast<TRecordIndex>(records.IndividualCount() - 1)).Name, c.Gedcom7 ? "A B" : "A /B/c") << c.Head;
  }
}

// Appended to kHead7, the CHAR ANSEL line falls under HEAD yet is overridden by 7.0. In the second
// file, HEAD has the same CHAR but no version, so the name's bytes are decoded otherwise. Only the
// inequality is checked.
TEST(Gedcom7, is_utf8_whatever_the_header_says) {
  // Zoë in UTF-8: read as ANSEL, its bytes would become other letters.
  const std::string body = "1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Zo\xC3\xAB /Lee/\n";
  EXPECT_EQ(LoadText(std::string(kHead7) + body), "I1 name=Zo\xC3\xAB Lee sex= famc/husb= wife= fams/chil=\n");
  EXPECT_NE(LoadText("0 HEAD\n" + body), "I1 name=Zo\xC3\xAB Lee sex= famc/husb= wife= fams/chil=\n");
}

// escapes.ged is read line by line, with no model built.
TEST(Gedcom7, escapes_are_undone_at_the_start_of_each_line_only) {
  std::vector<std::string> values = Values(Gedcom7Path("escapes.ged"));
  // The header's note, a sentence without an @ sign, reads as written and is left out of the comparison.
  ASSERT_GT(values.size(), 3u);
  EXPECT_EQ(values[3].find('@'), std::string::npos);
  EXPECT_FALSE(values[3].empty());
  values.erase(values.begin() + 3);
  // The first three values come from the HEAD, GEDC and VERS lines. Only a doubled sign at the
  // very start of a line or of a CONT becomes one "@", while inner signs, doubled or single, stay
  // as written. The final value is empty.
  const std::vector<std::string> expected = {
      "", "", "7.0",
      "", "John /Doe/",
      "me@example.com is an example email address.\n@me and @I are example social media handles.\n"
      "@@@@ has four @ characters where only the first is escaped.",
      "@ one leading", "@one leading no space", "doubled @@ internal has two @ characters, not escaped",
      "doubled@@internal no space", "single @ internal", "single@internal no space",
      "@ at at front and @ inside line and \n@ at after CONT and @ inside CONT's line too.", ""};
  EXPECT_EQ(values, expected);
}

// Every @VOID@ link stays in its place as an empty slot, as in the inline case above.
TEST(Gedcom7, void_links_name_no_record) {
  EXPECT_EQ(LoadFileText("voidptr.ged"),
            "I1 name=John Smith sex= famc/husb= wife= fams/chil=,F1,\n"
            "I2 name=Jane Doe sex= famc/husb= wife= fams/chil=F1,\n"
            "F1 name= sex= famc/husb=I1 wife=I2 fams/chil=,\n");
}

// The extension tags inside the dates of extensions.ged are kept as plain date text. The second
// record of that file renders with an empty id.
TEST(Gedcom7, extension_files_give_only_the_standard_structures) {
  EXPECT_EQ(LoadFileText("extension-record.ged"),
            "I1 name=John Doe sex= famc/husb= wife= fams/chil=\n  BIRT |  | Town, Country\n");
  EXPECT_EQ(LoadFileText("extensions.ged"),
            "I1 name= sex= famc/husb= wife= fams/chil=\n"
            " name= sex= famc/husb= wife= fams/chil=\n"
            "  BIRT | BET FRENCH_R 2 _JOUR 8 AND _CALENDRIER 4 COMP 8 | \n"
            "  DEAT | _CALENDAR 8 _MONTH 190 _EPOCH | \n");
}

// Events stay with the family record that holds them, in file order, so remarriage1's F1 lists
// MARR, DIVO, MARR.
TEST(Gedcom7, remarriages_give_a_family_for_each_marriage_the_file_records) {
  // One couple married, divorced and married again, in one family record (remarriage1) or two (remarriage2).
  EXPECT_EQ(LoadFileText("remarriage1.ged"),
            "I1 name=John Q Public sex=M famc/husb= wife= fams/chil=F1,F2,\n"
            "I2 name=Jane Doe sex=F famc/husb= wife= fams/chil=F1,\n"
            "I3 name=Mary Roe sex= famc/husb= wife= fams/chil=F2,\n  DEAT | 1 MAR 1914 | \n"
            "F1 name= sex= famc/husb=I1 wife=I2 fams/chil=\n"
            "  MARR | 1 APR 1911 | \n  DIVO | 2 MAY 1912 | \n  MARR | 4 JUL 1914 | \n"
            "F2 name= sex= famc/husb=I1 wife=I3 fams/chil=\n  MARR | 3 JUN 1913 | \n");
  EXPECT_EQ(LoadFileText("remarriage2.ged"),
            "I1 name=John Q Public sex=M famc/husb= wife= fams/chil=F1,F2,F3,\n"
            "I2 name=Jane Doe sex=F famc/husb= wife= fams/chil=F1,F3,\n"
            "I3 name=Mary Roe sex= famc/husb= wife= fams/chil=F2,\n  DEAT | 1 MAR 1914 | \n"
            "F1 name= sex= famc/husb=I1 wife=I2 fams/chil=\n  MARR | 1 APR 1911 | \n  DIVO | 2 MAY 1912 | \n"
            "F2 name= sex= famc/husb=I1 wife=I3 fams/chil=\n  MARR | 3 JUN 1913 | \n"
            "F3 name= sex= famc/husb=I1 wife=I2 fams/chil=\n  MARR | 4 JUL 1914 | \n");
}

// The archive must give exactly the model of the loose file and the same 7.0 flag, and
// CheckGedcomStart must accept it. The minimal archive is 7.0 with no records.
TEST(Gedzip, an_archive_reads_as_the_file_it_holds) {
  const TRecordList loose = ReadGedRecords(Gedcom7Path("maximal70.ged"));
  const TRecordList packed = ReadGedRecords(Gedcom7Path("maximal70.gdz"));
  EXPECT_TRUE(loose.IsGedcom7());
  EXPECT_TRUE(packed.IsGedcom7());
  EXPECT_GE(loose.IndividualCount(), 4u);
  EXPECT_EQ(ModelText(packed), ModelText(loose));
  EXPECT_NO_THROW(CheckGedcomStart(Gedcom7Path("maximal70.gdz")));

  const TRecordList minimal = ReadGedRecords(Gedcom7Path("minimal70.gdz"));
  EXPECT_TRUE(minimal.IsGedcom7());
  EXPECT_EQ(minimal.Count(), 0u);
}

// The archive is written under a .ged suffix yet read as an archive, so its kind comes from its
// bytes, not its name.
TEST(Gedzip, an_archive_is_known_by_its_signature_whatever_its_name) {
  const TTempFile renamed(ZipBytes({{"gedcom.ged", std::string(kHead551) + "0 @I1@ INDI\n1 NAME A /B/\n"}}), ".ged");
  EXPECT_EQ(ModelText(ReadGedRecords(renamed.Path())), "I1 name=A B sex= famc/husb= wife= fams/chil=\n");
  EXPECT_NO_THROW(CheckGedcomStart(renamed.Path()));
}

// The first archive has an entry named only "GEDCOM.GED", which must not stand for gedcom.ged. The
// second is plain text under .gdz. The third has a gedcom.ged that does not start with "0 HEAD",
// and only CheckGedcomStart is required to reject it.
TEST(Gedzip, an_archive_without_gedcom_ged_or_no_zip_at_all_is_named_in_the_error) {
  const TTempFile noGedcom(ZipBytes({{"media/photo.jpg", "not a photo"}, {"GEDCOM.GED", "0 HEAD\n"}}), ".gdz");
  const TTempFile notZip(std::string(kHead7), ".gdz");
  const TTempFile notGedcom(ZipBytes({{"gedcom.ged", "Dear Ann,\n"}}), ".gdz");
  struct Case {
    const TTempFile& File;
    std::string_view Words;  // in the message, beside the file's name
    bool LoadFails;
  };
  const Case cases[] = {{noGedcom, "gedcom.ged", true}, {notZip, "ZIP", true}, {notGedcom, "0 HEAD", false}};
  for (const Case& c : cases) {
    // Fails when nothing is thrown. An EGedReadError must carry the file's path both in its
    // message and in FileName(), and the case's words in its message. Any other exception type
    // leaves the lambda and fails the test.
    const auto expectNamed = [&](const auto& call) {
      try {
        call();
        ADD_FAILURE() << "no error for " << c.Words;
      } catch (const EGedReadError& e) {
        EXPECT_NE(std::string(e.what()).find(c.File.Path()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.Words), std::string::npos) << e.what();
        EXPECT_EQ(e.FileName(), c.File.Path());
      }
    };
    expectNamed([&] { CheckGedcomStart(c.File.Path()); });
    // The load itself is checked only for the cases marked as failing to load.
    if (c.LoadFails) expectNamed([&] { ReadGedRecords(c.File.Path()); });
  }
}

}  // namespace
}  // namespace yorvane
