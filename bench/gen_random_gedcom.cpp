// Writes a small random GEDCOM file (10 to 60 people) made to stress the collection of a timeline:
//   gen_random_gedcom SEED out.ged
// The same seed always gives the same file. Years come from a span of seven years so that sort keys tie
// often; events repeat (up to five births, christenings, deaths and burials a person) and carry every date
// form, good or bad; links are spelled in another case than the record's id, name nothing, or name a record
// of the wrong kind; ids repeat, a family is listed twice, a child belongs to two families, and some
// individuals' ids do not begin with I.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ged_text.h"

namespace {

// splitmix64: a seed of any size gives a well-spread sequence.
class TRandom {
 public:
  explicit TRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

 private:
  uint64_t state_;
};

const char* const kGiven[] = {"John", "Mary", "William", "Ann", "Tom & Jerry", "Zoë", "Jean-Paul", "Eliza"};
const char* const kSurnames[] = {"Smith", "Brown", "Green", "O'Neill", "Dvořák", "Lee & Co", "van der Berg"};
const char* const kPlaces[] = {"Leeds", "York, Yorkshire, England", "Calais", "Rose & Crown, Dover",
                               "Zürich", "Leeds\tYorkshire"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kUnreadable[] = {"unknown", "?", "19th century", "1 JANX 18", "Y", "ABT", "BET AND", "0"};

struct TPerson {
  std::string Id;
  char Sex = 'M';  // M, F, U, or 0 for no SEX line
  std::vector<std::string> Famc;  // usually one; a child of two families may name both
  std::vector<std::string> Fams;
};

struct TFamily {
  std::string Id;
  std::string Husband, Wife;
  std::vector<std::string> Children;
};

class TGenerator : private TGedText {
 public:
  TGenerator(uint64_t seed, FILE* out) : TGedText(out), random_(seed) {}
  // Whether some links name a record of the wrong kind (a FAMC naming an individual, a CHIL naming a family).
  void SetWrongKindLinks(bool on) { wrongKindLinks_ = on; }

  void Run() {
    base_ = 1700 + random_.Below(320);  // some files reach past today
    MakePeople();
    MakeFamilies();
    Write("0 HEAD\n1 SOUR YORVANE_RANDOM\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n");
    for (const TPerson& person : people_) WritePerson(person);
    for (const TFamily& family : families_) WriteFamily(family);
    // Records that repeat an id: of the same kind or of the other kind.
    const int repeats = random_.Below(4);
    for (int i = 0; i < repeats; ++i) {
      if (random_.Chance(50)) {
        TPerson copy = people_[random_.Below(static_cast<int>(people_.size()))];
        if (random_.Chance(40) && !families_.empty()) copy.Id = families_[random_.Below(static_cast<int>(families_.size()))].Id;
        WritePerson(copy);
      } else if (!families_.empty()) {
        TFamily copy = families_[random_.Below(static_cast<int>(families_.size()))];
        if (random_.Chance(40)) copy.Id = people_[random_.Below(static_cast<int>(people_.size()))].Id;
        WriteFamily(copy);
      }
    }
    Write("0 TRLR\n");
  }

 private:
  void MakePeople() {
    const int count = 10 + random_.Below(51);
    for (int i = 1; i <= count; ++i) {
      TPerson person;
      const int form = random_.Below(20);
      person.Id = (form == 0 ? "P" : form == 1 ? "i" : "I") + std::to_string(i);
      const int sex = random_.Below(10);
      person.Sex = sex < 4 ? 'M' : sex < 8 ? 'F' : sex == 8 ? 'U' : 0;
      people_.push_back(std::move(person));
    }
  }

  // Families of two partners (now and then one missing) and children taken from anyone.
  void MakeFamilies() {
    const int count = 1 + static_cast<int>(people_.size()) / 4 + random_.Below(static_cast<int>(people_.size()) / 4 + 1);
    for (int f = 1; f <= count; ++f) {
      TFamily family;
      family.Id = "F" + std::to_string(f);
      if (random_.Chance(90)) family.Husband = AddSpouse(family.Id);
      if (random_.Chance(90)) family.Wife = AddSpouse(family.Id);
      const int children = random_.Below(6);
      for (int c = 0; c < children; ++c) {
        TPerson& child = people_[random_.Below(static_cast<int>(people_.size()))];
        family.Children.push_back(child.Id);
        if (child.Famc.empty() || random_.Chance(30)) child.Famc.push_back(family.Id);  // a child of two
      }
      families_.push_back(std::move(family));
    }
  }

  std::string AddSpouse(const std::string& familyId) {
    TPerson& spouse = people_[random_.Below(static_cast<int>(people_.size()))];
    spouse.Fams.push_back(familyId);
    if (random_.Chance(5)) spouse.Fams.push_back(familyId);  // a FAMS listed twice
    return spouse.Id;
  }

  int Year() { return base_ + random_.Below(7); }

  // A date text in one of many forms, readable or not.
  std::string Date() {
    const std::string y = std::to_string(Year());
    const std::string day = std::to_string(1 + random_.Below(28));
    const std::string month = random_.Pick(kMonths);
    switch (random_.Below(20)) {
      case 0: return "ABT " + y;
      case 1: return "BEF " + day + " " + month + " " + y;
      case 2: return "AFT " + month + " " + y;
      case 3: return "BET " + y + " AND " + std::to_string(Year());
      case 4: return y + " - " + std::to_string(Year());
      case 5: return day + " " + month + " " + std::to_string(Year() - 1) + "/" + y.substr(2);
      case 6: return month + " " + y;
      case 7: return "Q" + std::to_string(1 + random_.Below(4)) + " " + y;
      case 8: return random_.Pick(kUnreadable);
      case 9: return "abt " + y;
      case 10: return "FROM " + y + " TO " + std::to_string(Year());
      case 11: return "EST " + y;
      case 12: return "@#DJULIAN@ " + day + " " + month + " " + y;
      case 13: return day + " " + month + " " + y + " (by the register)";
      case 14:
      case 15: return y;
      default: return day + " " + month + " " + y;
    }
  }

  // The DATE line of an event: usually a date, sometimes an empty DATE line or none at all.
  void DateLine(int level) {
    const int form = random_.Below(12);
    if (form == 0) return;
    if (form == 1) {
      Line(level, "DATE");
    } else {
      Line(level, "DATE", Date());
    }
  }

  void Event(const char* tag) {
    Line(1, tag, random_.Chance(10) ? "Y" : "");
    DateLine(2);
    if (random_.Chance(60)) Line(2, "PLAC", random_.Pick(kPlaces));
  }

  void Occupation() {
    Line(1, "OCCU", random_.Chance(20) ? "" : "Weaver & dyer");
    if (random_.Chance(20)) Line(2, "TITL", "Clerk");
    if (random_.Chance(30)) Line(2, "ORG", "Board School");
    if (random_.Chance(30)) Line(2, "PLAC", random_.Pick(kPlaces));
    Dating();
  }

  // A residence whose address parts come in any order (the detail puts them in its own order), one of them
  // now and then twice.
  void Residence() {
    static const char* const kParts[][2] = {{"DWEL", "Rose Cottage"}, {"PLAC", "The Mill"}, {"ROAD", "High Street"},
                                            {"LOCA", "Kennington"},   {"TOWN", "Ashford"},  {"CO", "Kent"},
                                            {"COUN", "England"}};
    Line(1, "RESI");
    for (int i = random_.Below(5); i > 0; --i) {
      const auto& part = random_.Pick(kParts);
      Line(2, part[0], part[1]);
    }
    Dating();
  }

  // The dating of an occupation or residence: none, a DATE, FROM and TO lines, or both.
  void Dating() {
    switch (random_.Below(6)) {
      case 0: break;
      case 1: Line(2, "FROM", std::to_string(Year())); break;
      case 2: Line(2, "TO", random_.Chance(50) ? std::to_string(Year()) : "ABT " + std::to_string(Year())); break;
      case 3:
        Line(2, "FROM", std::to_string(Year()));
        Line(2, "TO", std::to_string(Year()));
        break;
      case 4:
        Line(2, "FROM", std::to_string(Year()));
        DateLine(2);
        break;
      default: DateLine(2); break;
    }
  }

  // A link as the file writes it: mostly the id, now and then in the other case, to an id that names
  // nothing, or to a record of the wrong kind.
  std::string Link(const std::string& id, bool toFamily) {
    const int form = random_.Below(25);
    if (form == 0) return "@" + OtherCase(id) + "@";
    if (form == 1) return toFamily ? "@F999@" : "@I999@";
    if (form == 2 && wrongKindLinks_) {
      if (toFamily) return "@" + people_[random_.Below(static_cast<int>(people_.size()))].Id + "@";
      if (!families_.empty()) return "@" + families_[random_.Below(static_cast<int>(families_.size()))].Id + "@";
    }
    if (form == 3) return id;  // no @ signs: the loader takes no id
    return "@" + id + "@";
  }

  std::string Name() {
    const std::string given = random_.Pick(kGiven);
    const std::string surname = random_.Pick(kSurnames);
    switch (random_.Below(10)) {
      case 0: return given + " " + surname;  // no slashes
      case 1: return given + " //";
      case 2: return "/" + surname + "/";
      case 3: return given + " /" + surname + "/ Jr";
      case 4: return given;
      default: return given + " /" + surname + "/";
    }
  }

  void WritePerson(const TPerson& person) {
    Line(0, "@" + person.Id + "@ INDI");
    if (random_.Chance(95)) Line(1, "NAME", Name());
    if (person.Sex) Line(1, "SEX", std::string(1, person.Sex));
    // Each kind of event 0 to 5 times, and occupations and residences, in a random order.
    std::vector<int> items;
    for (int kind = 0; kind < 4; ++kind) {
      const int times = random_.Chance(60) ? 1 : random_.Below(6);
      for (int t = 0; t < times; ++t) items.push_back(kind);
    }
    for (int i = random_.Below(3); i > 0; --i) items.push_back(4);
    for (int i = random_.Below(3); i > 0; --i) items.push_back(5);
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random_.Below(static_cast<int>(i))]);
    static const char* const kEvents[] = {"BIRT", "CHR", "DEAT", "BURI"};
    for (int item : items) {
      if (item < 4) {
        Event(kEvents[item]);
      } else if (item == 4) {
        Occupation();
      } else {
        Residence();
      }
    }
    for (const std::string& famc : person.Famc) Line(1, "FAMC", Link(famc, true));
    for (const std::string& fams : person.Fams) Line(1, "FAMS", Link(fams, true));
    if (random_.Chance(5)) Line(1, "FAMS", "@F999@");
  }

  void WriteFamily(const TFamily& family) {
    Line(0, "@" + family.Id + "@ FAM");
    if (!family.Husband.empty()) Line(1, "HUSB", Link(family.Husband, false));
    if (!family.Wife.empty()) Line(1, "WIFE", Link(family.Wife, false));
    if (random_.Chance(60)) Event("MARR");
    if (random_.Chance(10)) Event("MARR");
    if (random_.Chance(15)) Event("DIVO");
    for (const std::string& child : family.Children) Line(1, "CHIL", Link(child, false));
  }

 private:
  TRandom random_;
  bool wrongKindLinks_ = true;
  int base_ = 0;
  std::vector<TPerson> people_;
  std::vector<TFamily> families_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool rightKindOnly = argc == 4 && std::string_view(argv[3]) == "--right-kind-links";
  if (argc != 3 && !rightKindOnly) {
    std::fprintf(stderr, "usage: gen_random_gedcom SEED out.ged [--right-kind-links]\n");
    return 2;
  }
  FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "gen_random_gedcom: cannot create \"%s\"\n", argv[2]);
    return 2;
  }
  {
    TGenerator generator(std::strtoull(argv[1], nullptr, 10), out);
    generator.SetWrongKindLinks(!rightKindOnly);
    generator.Run();
  }
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "gen_random_gedcom: cannot write \"%s\"\n", argv[2]);
    return 2;
  }
  return 0;
}
