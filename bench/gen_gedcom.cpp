// Writes a synthetic GEDCOM file of N individuals in one connected population, for the benchmarks:
//   gen_gedcom N out.ged [--shape tree|dense]
// The same N and shape always give the same file. Every record kind, event, sub-tag and date form the loader
// reads appears, with CONC/CONT notes and UTF-8 names.
// tree (the default): a founding couple whose descendants spread over many generations, so that a default
//   build from a person in the middle of the file reaches few rows.
// dense: large families over five generations that marry among each other, with second marriages, so that
//   most people lie within a default build's generation window of everyone else.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ged_text.h"

namespace {

// A small fixed-seed generator (xorshift64*), so the file does not depend on the C++ library.
class TRandom {
 public:
  uint32_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 2685821657736338717ull) >> 32);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

const char* const kMaleNames[] = {"John", "William", "Thomas", "George", "James", "Henry", "Edward", "Arthur",
                                  "Albert", "Frederick", "Walter", "Jean-Baptiste", "Jürgen", "Søren", "Zoltán"};
const char* const kFemaleNames[] = {"Mary", "Elizabeth", "Sarah", "Ann", "Emily", "Florence", "Alice", "Ellen",
                                    "Martha", "Clara", "Hélène", "Zoë", "Agnès", "Brontë", "Małgorzata"};
const char* const kSurnames[] = {"Harrow", "Smith", "Penrose", "Bancroft", "Whitlock", "O'Neill", "Lefèvre",
                                 "van der Berg", "Dvořák", "Müller", "Ashdown", "Fairweather", "Thorne",
                                 "Kingsley", "Blackwood", "Hale", "Carver", "Pryce", "Langley", "Ó Briain"};
const char* const kPlaces[] = {"Ashford, Kent, England", "Canterbury, Kent, England", "Dover, Kent, England",
                               "Truro, Cornwall, England", "York, Yorkshire, England", "Calais, France",
                               "Cork, Ireland", "Haworth, Yorkshire, England", "Maidstone, Kent, England",
                               "Zürich, Switzerland"};
const char* const kOccupations[] = {"Farmer", "Blacksmith", "Railway clerk", "Schoolmistress", "Sailor",
                                    "Weaver", "Hop grower", "Lace maker", "Carpenter", "Domestic servant"};
const char* const kOrganisations[] = {"South Eastern Railway", "Royal Navy", "Dover Lace Works", "Board School"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

struct TPerson {
  bool Male = false;
  int BirthYear = 0;
  std::string Surname;
  int Famc = 0;               // the family the person is a child of, 0 for none
  std::vector<int> Fams;      // the families the person is a spouse in
};

struct TFamily {
  int Husband = 0, Wife = 0;
  int Year = 0;               // the year of the marriage
  std::vector<int> Children;
};

class TGenerator : private TGedText {
 public:
  TGenerator(int count, bool dense, FILE* out) : TGedText(out), count_(count), dense_(dense) {}

  void Run() {
    if (dense_) {
      BuildDensePopulation();
    } else {
      BuildPopulation();
    }
    Write("0 HEAD\n1 SOUR YORVANE_BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n");
    Write("0 @SUB1@ SUBM\n1 NAME Benchmark Submitter\n");
    for (std::size_t i = 1; i < people_.size(); ++i) WritePerson(static_cast<int>(i));
    for (std::size_t f = 1; f < families_.size(); ++f) WriteFamily(static_cast<int>(f));
    Write("0 @N1@ NOTE A shared note record\n1 CONT that the loader passes over.\n0 TRLR\n");
  }

 private:
  // One connected population: a founding couple; each family has children, and many children marry a
  // newcomer, which makes a new family. Every person is a child or a spouse of someone already there.
  void BuildPopulation() {
    people_.emplace_back();
    families_.emplace_back();
    const int husband = AddPerson(true, 1700, kSurnames[0], 0);
    const int wife = AddPerson(false, 1702, kSurnames[2], 0);
    std::deque<int> pending{Marry(husband, wife, 1725)};
    while (static_cast<int>(people_.size()) - 1 < count_) {
      if (pending.empty()) {  // every line died out: a child of the last family marries again
        const int last = static_cast<int>(people_.size()) - 1;
        pending.push_back(Marry(last, AddPerson(!people_[last].Male, people_[last].BirthYear, "Hale", 0),
                                people_[last].BirthYear + 25));
        continue;
      }
      const int family = pending.front();
      pending.pop_front();
      const int children = 1 + random_.Below(5);
      for (int c = 0; c < children && static_cast<int>(people_.size()) - 1 < count_; ++c) {
        const TFamily& parents = families_[family];
        const bool male = random_.Chance(50);
        const int year = parents.Year + 1 + 2 * c + random_.Below(3);
        const int child = AddPerson(male, year, people_[parents.Husband].Surname, family);
        families_[family].Children.push_back(child);
        if (random_.Chance(65) && static_cast<int>(people_.size()) - 1 < count_) {
          const int spouse = AddPerson(!male, year - 3 + random_.Below(7), random_.Pick(kSurnames), 0);
          const int marriage = 20 + random_.Below(15);
          pending.push_back(male ? Marry(child, spouse, year + marriage) : Marry(spouse, child, year + marriage));
        }
      }
    }
  }

  bool Room() const { return static_cast<int>(people_.size()) - 1 < count_; }

  // The dense shape: one founding couple per 700 people to come, then generation after generation until the
  // count is reached (about five). Every family of a generation has 5 to 12 children; the men and the women
  // of the new generation, shuffled, marry each other (mostly children of other families, so each marriage
  // makes in-laws of two large families), and one couple in eight has a second marriage to a newcomer, whose
  // children are half-siblings of the first family's. The families of the new generation have the next
  // generation's children.
  void BuildDensePopulation() {
    people_.emplace_back();
    families_.emplace_back();
    std::vector<int> parents;  // the families whose children make the next generation
    const int founders = count_ / 700 > 1 ? count_ / 700 : 1;
    for (int i = 0; i < founders && count_ - (static_cast<int>(people_.size()) - 1) >= 2; ++i) {
      const int year = 1800 + random_.Below(8);
      const int husband = AddPerson(true, year, random_.Pick(kSurnames), 0);
      const int wife = AddPerson(false, year + random_.Below(5), random_.Pick(kSurnames), 0);
      parents.push_back(Marry(husband, wife, year + 21 + random_.Below(5)));
    }
    while (Room() && !parents.empty()) {
      std::vector<int> men, women;
      for (int family : parents) {
        const int children = 5 + random_.Below(8);
        for (int c = 0; c < children && Room(); ++c) {
          const TFamily& parentsFamily = families_[family];
          const bool male = random_.Chance(50);
          const int year = parentsFamily.Year + 1 + c + random_.Below(3);
          const int child = AddPerson(male, year, people_[parentsFamily.Husband].Surname, family);
          families_[family].Children.push_back(child);
          (male ? men : women).push_back(child);
        }
      }
      Shuffle(men);
      Shuffle(women);
      parents.clear();
      const std::size_t couples = men.size() < women.size() ? men.size() : women.size();
      for (std::size_t i = 0; i < couples; ++i) {
        if (people_[men[i]].Famc == people_[women[i]].Famc && i + 1 < couples) std::swap(women[i], women[i + 1]);
        if (random_.Chance(10)) continue;  // stays single
        const int husband = men[i], wife = women[i];
        const int older = std::max(people_[husband].BirthYear, people_[wife].BirthYear);
        const int year = older + 20 + random_.Below(6);
        parents.push_back(Marry(husband, wife, year));
        if (random_.Chance(12) && Room()) {  // a second marriage, to a newcomer
          const int partner = random_.Chance(50) ? husband : wife;
          const int newcomer = AddPerson(!people_[partner].Male, people_[partner].BirthYear - 2 + random_.Below(5),
                                         random_.Pick(kSurnames), 0);
          const int later = year + 8 + random_.Below(10);
          parents.push_back(people_[partner].Male ? Marry(partner, newcomer, later) : Marry(newcomer, partner, later));
        }
      }
    }
  }

  // Puts the items in a random order (Fisher-Yates).
  void Shuffle(std::vector<int>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random_.Below(static_cast<int>(i))]);
  }

  int AddPerson(bool male, int year, std::string surname, int famc) {
    TPerson person;
    person.Male = male;
    person.BirthYear = year;
    person.Surname = std::move(surname);
    person.Famc = famc;
    people_.push_back(std::move(person));
    return static_cast<int>(people_.size()) - 1;
  }

  int Marry(int husband, int wife, int year) {
    TFamily family;
    family.Husband = husband;
    family.Wife = wife;
    family.Year = year;
    families_.push_back(family);
    const int id = static_cast<int>(families_.size()) - 1;
    people_[husband].Fams.push_back(id);
    people_[wife].Fams.push_back(id);
    return id;
  }

  // A date in one of the forms found in real files, around the year.
  std::string Date(int year) {
    const std::string y = std::to_string(year);
    const std::string day = std::to_string(1 + random_.Below(28));
    const std::string month = random_.Pick(kMonths);
    switch (random_.Below(16)) {
      case 0: return "ABT " + y;
      case 1: return "BEF " + day + " " + month + " " + y;
      case 2: return "AFT " + y;
      case 3: return "BET " + y + " AND " + std::to_string(year + 2);
      case 4: return month + " " + y;
      case 5: return y;
      case 6: return "Q" + std::to_string(1 + random_.Below(4)) + " " + y;
      case 7: return day + " " + month + " " + std::to_string(year - 1) + "/" + y.substr(2);
      case 8: return "EST " + y;
      case 9: return "abt " + y;
      default: return day + " " + month + " " + y;
    }
  }

  void Event(const char* tag, int year, int level = 1) {
    Line(level, tag);
    if (random_.Chance(95)) Line(level + 1, "DATE", Date(year));
    if (random_.Chance(85)) Line(level + 1, "PLAC", random_.Pick(kPlaces));
    if (random_.Chance(20)) {
      Line(level + 1, "SOUR", "@S1@");
      Line(level + 2, "PAGE", "Entry " + std::to_string(random_.Below(500)));
    }
  }

  void WritePerson(int id) {
    const TPerson& person = people_[id];
    Line(0, "@I" + std::to_string(id) + "@ INDI");
    const char* given = person.Male ? random_.Pick(kMaleNames) : random_.Pick(kFemaleNames);
    const bool noSurname = random_.Chance(1);
    Line(1, "NAME", std::string(given) + " /" + (noSurname ? "" : person.Surname) + "/");
    if (random_.Chance(30)) {
      Line(2, "GIVN", given);
      Line(2, "SURN", person.Surname);
    }
    Line(1, "SEX", person.Male ? "M" : "F");
    const int year = person.BirthYear;
    // Everyone of the dense shape has a birth, so that any of them makes a subject with a long timeline.
    if (random_.Chance(90) || dense_) Event("BIRT", year);
    if (random_.Chance(40)) Event("CHR", year);
    if (random_.Chance(45)) WriteOccupation(year);
    if (random_.Chance(35)) WriteResidence(year);
    // People of the dense shape live longer, so that a subject's life spans most of its population's events.
    const int death = year + (dense_ ? 60 + random_.Below(35) : 30 + random_.Below(60));
    if (death < 2000 && random_.Chance(85)) {
      Event("DEAT", death);
      if (random_.Chance(60)) Event("BURI", death);
    } else if (random_.Chance(10)) {
      Line(1, "DEAT", "Y");
    }
    if (random_.Chance(15)) WriteNote();
    if (person.Famc) Line(1, "FAMC", "@F" + std::to_string(person.Famc) + "@");
    for (int f : person.Fams) Line(1, "FAMS", "@F" + std::to_string(f) + "@");
    Line(1, "CHAN");
    Line(2, "DATE", "1 JAN 2020");
  }

  void WriteOccupation(int year) {
    const bool titled = random_.Chance(30);
    Line(1, "OCCU", titled ? "" : random_.Pick(kOccupations));
    if (titled) Line(2, "TITL", random_.Pick(kOccupations));
    if (random_.Chance(30)) Line(2, "ORG", random_.Pick(kOrganisations));
    if (random_.Chance(60)) Line(2, "PLAC", random_.Pick(kPlaces));
    switch (random_.Below(4)) {
      case 0: Line(2, "DATE", Date(year + 25)); break;
      case 1:
        Line(2, "FROM", std::to_string(year + 20));
        Line(2, "TO", std::to_string(year + 40));
        break;
      case 2: Line(2, "DATE", "FROM " + std::to_string(year + 20) + " TO " + std::to_string(year + 30)); break;
      default: break;  // no date
    }
  }

  void WriteResidence(int year) {
    Line(1, "RESI");
    if (random_.Chance(50)) Line(2, random_.Chance(50) ? "DWEL" : "PLAC", "Rose Cottage");
    if (random_.Chance(40)) Line(2, "ROAD", "High Street");
    if (random_.Chance(30)) Line(2, "LOCA", "Kennington");
    if (random_.Chance(60)) Line(2, "TOWN", "Ashford");
    if (random_.Chance(40)) Line(2, "CO", "Kent");
    if (random_.Chance(30)) Line(2, "COUN", "England");
    switch (random_.Below(4)) {
      case 0: Line(2, "DATE", std::to_string(year + 10) + "-" + std::to_string(year + 20)); break;
      case 1: Line(2, "TO", std::to_string(year + 30)); break;
      case 2: Line(2, "DATE", Date(year + 15)); break;
      default: break;
    }
  }

  void WriteNote() {
    Line(1, "NOTE", "Recorded in the parish register; the entry is hard to read and the ");
    Line(2, "CONC", "surname may be spelt differently elsewhere.");
    Line(2, "CONT", "See also the census returns of the same years.");
  }

  void WriteFamily(int id) {
    const TFamily& family = families_[id];
    Line(0, "@F" + std::to_string(id) + "@ FAM");
    Line(1, "HUSB", "@I" + std::to_string(family.Husband) + "@");
    Line(1, "WIFE", "@I" + std::to_string(family.Wife) + "@");
    if (random_.Chance(85)) Event("MARR", family.Year);
    if (random_.Chance(4)) Event("DIVO", family.Year + 5 + random_.Below(20));
    if (random_.Chance(2)) Event("DIV", family.Year + 10);  // a tag the loader does not read
    for (int child : family.Children) Line(1, "CHIL", "@I" + std::to_string(child) + "@");
  }

 private:
  int count_;
  bool dense_;
  TRandom random_;
  std::vector<TPerson> people_;
  std::vector<TFamily> families_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool shapeGiven = argc == 5 && std::strcmp(argv[3], "--shape") == 0 &&
                          (std::strcmp(argv[4], "tree") == 0 || std::strcmp(argv[4], "dense") == 0);
  if ((argc != 3 && !shapeGiven) || std::atoi(argv[1]) < 2) {
    std::fprintf(stderr, "usage: gen_gedcom N out.ged [--shape tree|dense]   (N individuals, at least 2)\n");
    return 2;
  }
  const bool dense = shapeGiven && std::strcmp(argv[4], "dense") == 0;
  FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "gen_gedcom: cannot create \"%s\"\n", argv[2]);
    return 2;
  }
  {
    TGenerator generator(std::atoi(argv[1]), dense, out);
    generator.Run();
  }
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "gen_gedcom: cannot write \"%s\"\n", argv[2]);
    return 2;
  }
  return 0;
}
