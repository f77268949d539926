// The record-reader library keeps one open file for the whole process: two loads at once on two threads must
// each read their own file whole, never the other's lines.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "family/ged_loader.h"
#include "support/model_text.h"

namespace yorvane {
namespace {

using testing::ModelText;

TEST(ConcurrentLoad, two_files_loaded_side_by_side_give_the_models_loaded_alone) {
  // Two files of different sizes and character sets (ANSEL, UTF-16): lines of one read through the other's
  // decoder, or a file closed under the other's feet, show in the model.
  const std::string files[] = {YORVANE_GEDCOM_DIR "/kennedy.ged", YORVANE_GEDCOM_DIR "/555SAMPLE16LE.GED",
                               YORVANE_GEDCOM_DIR "/royal92.ged"};
  std::vector<std::string> alone;
  for (const std::string& file : files) alone.push_back(ModelText(ReadGedRecords(file)));
  ASSERT_NE(alone[0], alone[1]);

  // Line by line the two take turns with the library; in parts they read at once, each with threads of its own.
  constexpr int kRounds = 12;
  for (const TReadMode mode : {TReadMode::Stepwise, TReadMode::InParts}) {
    const auto loadMany = [&](std::size_t first, std::vector<std::string>& wrong) {
      for (int round = 0; round < kRounds; ++round) {
        const std::size_t which = (first + static_cast<std::size_t>(round)) % std::size(files);
        if (ModelText(ReadGedRecords(files[which], {}, TDateForms::Usual, mode)) != alone[which]) {
          wrong.push_back(files[which]);
        }
      }
    };
    std::vector<std::string> wrongA, wrongB;
    std::thread a(loadMany, 0, std::ref(wrongA));
    std::thread b(loadMany, 1, std::ref(wrongB));
    a.join();
    b.join();
    EXPECT_TRUE(wrongA.empty()) << wrongA.size() << " loads differed, the first of " << wrongA.front();
    EXPECT_TRUE(wrongB.empty()) << wrongB.size() << " loads differed, the first of " << wrongB.front();
  }
}

}  // namespace
}  // namespace yorvane
