// The order of sort keys: by key, and among equal keys the one added last first, as inserting each key before
// every equal key into a list leaves them; the same for keys of the usual nine characters and for any other,
// on tables of cases, random keys and inputs of hundreds of thousands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "family/date_key.h"
#include "timeline/key_order.h"

namespace yorvane {
namespace {

std::vector<TDateKey> Keys(const std::vector<std::string>& texts) {
  std::vector<TDateKey> keys;
  for (const std::string& text : texts) keys.push_back(TDateKey::FromText(text));
  return keys;
}

// The order asked of TKeyOrder, taken literally: each key's place is inserted into a list before every
// place whose key is equal (and after every smaller one). Keys order by their characters.
std::vector<uint32_t> InsertedOrder(const std::vector<TDateKey>& keys) {
  std::list<uint32_t> list;
  for (uint32_t i = 0; i < keys.size(); ++i) {
    auto at = list.begin();
    while (at != list.end() && keys[*at].Text() < keys[i].Text()) ++at;
    list.insert(at, i);
  }
  return {list.begin(), list.end()};
}

// The same order by a stable sort of the places taken from the last to the first.
std::vector<uint32_t> StableSortedOrder(const std::vector<TDateKey>& keys) {
  std::vector<uint32_t> places(keys.size());
  std::iota(places.rbegin(), places.rend(), 0u);
  std::stable_sort(places.begin(), places.end(),
                   [&](uint32_t a, uint32_t b) { return keys[a].Text() < keys[b].Text(); });
  return places;
}

std::vector<uint32_t> OrderOf(TKeyOrder& order, const std::vector<TDateKey>& keys) {
  return order.Order(keys.size(), [&](std::size_t i) { return keys[i]; });
}

std::vector<uint32_t> OrderOf(const std::vector<TDateKey>& keys) {
  TKeyOrder order;
  return OrderOf(order, keys);
}

// A random key of the usual nine characters: a year of four digits or blanks, month and day in two digits,
// one of < = > ?; drawn from few values when few is set, so that many keys are equal.
std::string UsualKeyText(std::mt19937& random, bool few) {
  static constexpr char kYearChars[] = " 0123456789";
  static constexpr char kQualifiers[] = "<=>?";
  std::string text(9, ' ');
  if (few) {
    text = std::to_string(1850 + random() % 3) + (random() % 2 ? "0312" : "0000") + kQualifiers[random() % 2];
    return text;
  }
  for (int i = 0; i < 4; ++i) text[i] = kYearChars[random() % 11];
  for (int i = 4; i < 8; ++i) text[i] = static_cast<char>('0' + random() % 10);
  text[8] = kQualifiers[random() % 4];
  return text;
}

// A random key of another form: shorter or longer than nine characters, or nine that are not the usual ones.
std::string OtherKeyText(std::mt19937& random) {
  static const std::vector<std::string> kOthers = {
      "", "0000", "1850", "18500312", "185003123=", "100000000=", "1850031201234=", "1850AB12=", "18500312x",
      "18500312;", "18500312@", "x8500312=", "   -0312=", "1850031=", "  1850", "18500312==", "~"};
  return kOthers[random() % kOthers.size()];
}

void ExpectTheOrder(const std::vector<TDateKey>& keys) {
  const std::vector<uint32_t> expected = InsertedOrder(keys);
  ASSERT_EQ(StableSortedOrder(keys), expected);  // the two references agree
  EXPECT_EQ(OrderOf(keys), expected);
}

TEST(KeyOrder, no_keys) {
  TKeyOrder order;
  EXPECT_TRUE(order.Order(0, [](std::size_t) { return TDateKey::FromText("18500312="); }).empty());
  EXPECT_TRUE(OrderOf(order, Keys({})).empty());
  EXPECT_TRUE(OrderOf(order, Keys({"1850"})).size() == 1);  // a non-usual key in between
  EXPECT_TRUE(order.Order(0, [](std::size_t) { return TDateKey(); }).empty());
}

TEST(KeyOrder, one_key) {
  EXPECT_EQ(OrderOf(Keys({"18500312="})), std::vector<uint32_t>{0});
  EXPECT_EQ(OrderOf(Keys({"0000"})), std::vector<uint32_t>{0});
  EXPECT_EQ(OrderOf(Keys({""})), std::vector<uint32_t>{0});
}

TEST(KeyOrder, usual_keys_by_key) {
  EXPECT_EQ(OrderOf(Keys({"19010122=", "18190524=", "18400210=", "18370620="})),
            (std::vector<uint32_t>{1, 3, 2, 0}));
}

TEST(KeyOrder, equal_keys_the_one_added_last_first) {
  EXPECT_EQ(OrderOf(Keys({"18500312=", "18500312=", "18500312="})), (std::vector<uint32_t>{2, 1, 0}));
  EXPECT_EQ(OrderOf(Keys({"1850", "1850", "1850"})), (std::vector<uint32_t>{2, 1, 0}));
  EXPECT_EQ(OrderOf(Keys({"", ""})), (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(OrderOf(Keys({"18500312=", "17000101=", "18500312=", "19000101=", "18500312="})),
            (std::vector<uint32_t>{1, 4, 2, 0, 3}));
}

// Each case: the key texts in the order added, and the places in the order asked.
struct TCase {
  const char* Name;
  std::vector<std::string> Texts;
  std::vector<uint32_t> Expected;
};

TEST(KeyOrder, table_of_cases) {
  const std::vector<TCase> cases = {
      {"qualifiers order < = > ?", {"18500312?", "18500312>", "18500312=", "18500312<"}, {3, 2, 1, 0}},
      {"a blank year place before a digit", {"18500000=", " 9500000=", "  500000=", "   50000="}, {3, 2, 1, 0}},
      {"month and day of 00 before the others", {"18500101=", "18500100=", "18500000="}, {2, 1, 0}},
      {"no date", {"18500312=", "00000000?", "00000000?", "18500312="}, {2, 1, 3, 0}},
      {"already in order", {"17000101=", "18000101=", "19000101="}, {0, 1, 2}},
      {"in falling order", {"19000101=", "18000101=", "17000101="}, {2, 1, 0}},
      {"a short key with usual ones", {"18500312=", "0000", "18500312=", "0000"}, {3, 1, 2, 0}},
      {"an empty key first", {"18500312=", "", "0000", ""}, {3, 1, 2, 0}},
      {"a day of three digits orders by its characters", {"185003123=", "18500312=", "18500313="}, {0, 1, 2}},
      {"a year of five digits", {"100000000=", "99991231=", "10000000="}, {0, 2, 1}},
      {"a prefix before the longer key", {"18500312==", "18500312=", "18500312"}, {2, 1, 0}},
  };
  for (const TCase& c : cases) {
    const std::vector<TDateKey> keys = Keys(c.Texts);
    EXPECT_EQ(InsertedOrder(keys), c.Expected) << c.Name << " (the reference)";
    EXPECT_EQ(OrderOf(keys), c.Expected) << c.Name;
  }
}

TEST(KeyOrder, keys_made_from_dates) {
  std::vector<TDateKey> keys;
  for (const char* date : {"12 MAR 1850", "1850", "BEF 1850", "ABT 1850", "AFT 1850", "MAR 1850", "nonsense",
                           "12 MAR 1850", "BET 1849 AND 1851", "1 JAN 950", "", "31 DEC 9999"}) {
    keys.push_back(TDateKey::OfDate(date));
  }
  keys.push_back(TDateKey::BeforeYear(1850));
  keys.push_back(TDateKey::Make(1850, 3, 12, 0));
  keys.push_back(TDateKey::Make(12345, 3, 12, 0));  // a key of another form among them
  keys.push_back(TDateKey());
  keys.push_back(TDateKey::FromText("0000"));
  ExpectTheOrder(keys);
}

TEST(KeyOrder, random_usual_keys) {
  std::mt19937 random(1850);
  for (int round = 0; round < 200; ++round) {
    const bool few = round % 2 == 0;
    std::vector<std::string> texts(random() % 300);
    for (std::string& text : texts) text = UsualKeyText(random, few);
    ExpectTheOrder(Keys(texts));
  }
}

TEST(KeyOrder, random_keys_of_every_form) {
  std::mt19937 random(1901);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> texts(random() % 300);
    const unsigned othersInTen = 1 + round % 10;
    for (std::string& text : texts) {
      text = random() % 10 < othersInTen ? OtherKeyText(random) : UsualKeyText(random, round % 3 == 0);
    }
    ExpectTheOrder(Keys(texts));
  }
}

TEST(KeyOrder, many_usual_keys) {
  std::mt19937 random(1066);
  std::vector<std::string> texts(300000);
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = UsualKeyText(random, i % 4 == 0);
  const std::vector<TDateKey> keys = Keys(texts);
  EXPECT_EQ(OrderOf(keys), StableSortedOrder(keys));
}

TEST(KeyOrder, many_keys_with_one_of_another_form) {
  std::mt19937 random(1492);
  std::vector<std::string> texts(200000);
  for (std::string& text : texts) text = UsualKeyText(random, false);
  texts[123456] = "0000";
  const std::vector<TDateKey> keys = Keys(texts);
  EXPECT_EQ(OrderOf(keys), StableSortedOrder(keys));
}

TEST(KeyOrder, many_equal_keys) {
  const std::vector<TDateKey> keys(100000, TDateKey::FromText("18500312="));
  std::vector<uint32_t> expected(keys.size());
  std::iota(expected.rbegin(), expected.rend(), 0u);
  EXPECT_EQ(OrderOf(keys), expected);
}

TEST(KeyOrder, each_call_orders_its_own_keys) {
  // One TKeyOrder over calls of every size and form, large before small and small before large.
  TKeyOrder order;
  std::mt19937 random(1707);
  for (const std::size_t count : {5000u, 3u, 0u, 70000u, 1u, 100u, 0u, 2000u}) {
    for (const bool others : {false, true}) {
      std::vector<std::string> texts(count);
      for (std::string& text : texts) {
        text = others && random() % 3 == 0 ? OtherKeyText(random) : UsualKeyText(random, count % 2 == 0);
      }
      const std::vector<TDateKey> keys = Keys(texts);
      EXPECT_EQ(OrderOf(order, keys), StableSortedOrder(keys)) << count << (others ? " with others" : "");
    }
  }
}

TEST(KeyOrder, the_caller_may_take_the_order_by_swapping) {
  TKeyOrder order;
  const std::vector<TDateKey> first = Keys({"19000101=", "18000101=", "18000101="});
  std::vector<uint32_t> taken;
  taken.swap(order.Order(first.size(), [&](std::size_t i) { return first[i]; }));
  EXPECT_EQ(taken, (std::vector<uint32_t>{2, 1, 0}));

  // The next call still gives a whole order, and the taken one is left as it was.
  const std::vector<TDateKey> second = Keys({"0000", "18500312=", "", "0000"});
  EXPECT_EQ(OrderOf(order, second), (std::vector<uint32_t>{2, 3, 0, 1}));
  const std::vector<TDateKey> third = Keys({"18500312=", "17000101="});
  EXPECT_EQ(OrderOf(order, third), (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(taken, (std::vector<uint32_t>{2, 1, 0}));
}

TEST(KeyOrder, the_key_may_be_given_by_reference) {
  const std::vector<TDateKey> keys = Keys({"18500312=", "1850", "18500312=", "17000101="});
  TKeyOrder order;
  const std::vector<uint32_t>& places =
      order.Order(keys.size(), [&](std::size_t i) -> const TDateKey& { return keys[i]; });
  EXPECT_EQ(places, (std::vector<uint32_t>{3, 1, 2, 0}));
}

}  // namespace
}  // namespace yorvane
