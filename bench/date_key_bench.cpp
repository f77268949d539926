// The sort key of the date texts that made the date pattern backtrack, and of usual dates, by length: the
// median and longest time one key takes, for the reader by hand (what the program uses) and, on texts up to 1,000 bytes, for
// the pattern it replaced. Usage: date_key_bench [REPEATS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "family/date_key.h"
#include "family/gedfile.h"
#include "platform/regex.h"

namespace {

// The median and the longest of `repeats` timings of one key, in microseconds.
struct TTimes {
  double Median = 0;
  double Worst = 0;
};

template <typename Key>
TTimes Micros(const std::string& text, int repeats, Key key) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const std::string result = key(text);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (result.empty()) std::abort();
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 20;
  struct TShape {
    const char* Name;
    std::string (*Make)(std::size_t);
  };
  const TShape shapes[] = {
      {"range, blanks, x", [](std::size_t n) { return "1850 - " + std::string(n, ' ') + "x"; }},
      {"range, blanks, 7", [](std::size_t n) { return "1850 - " + std::string(n, ' ') + "7"; }},
      {"day of n digits", [](std::size_t n) { return std::string(n, '1') + " MAR 1850"; }},
      {"range of dashes", [](std::size_t n) { return "BET 1850 AND" + std::string(n, '-') + "\n1"; }},
  };
  std::printf("%-18s %8s %12s %12s %14s\n", "text", "length", "median us", "worst us", "pattern us");
  for (const auto& shape : shapes) {
    for (const std::size_t n : {100u, 1000u, 3000u, 10000u, 100000u, 1000000u}) {
      const std::string text = shape.Make(n);
      const TTimes reader = Micros(text, repeats, yorvane::GedDateToSortKey);
      std::string pattern = "-";
      if (n <= 1000) {
        try {
          pattern = std::to_string(Micros(text, 1, yorvane::GedDateToSortKeyByPattern).Worst);
        } catch (const yorvane::ERegexError&) {
          pattern = "gave up";
        }
      }
      std::printf("%-18s %8zu %12.1f %12.1f %14s\n", shape.Name, text.size(), reader.Median, reader.Worst,
                  pattern.c_str());
    }
  }
  const TTimes usual = Micros("12 MAR 1850", repeats * 100, yorvane::GedDateToSortKey);
  std::printf("%-18s %8d %12.2f %12.2f\n", "12 MAR 1850", 11, usual.Median, usual.Worst);
  return 0;
}
