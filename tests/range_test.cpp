/*
 * Checks how range text is parsed, expanded, written and iterated. Tables pin exact counts, errors
 * and canonical texts, while randomized tests cover mixtures of entries. To check expansion,
 * randomEntry makes an entry, ParseRange reads the joined text, and referenceEntry expands the
 * same entry into string keys by searching all 1326 combos; keysOf brings the library's answer
 * into the same form. The random engines have fixed seeds, so a failure repeats. The reference
 * works on characters alone, so an error in the library's expansion is not copied into the
 * expected result.
 */
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cards_literal.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;

// ---- A plain reference for the notation, written apart from the library ----
//
// A combo is the two cards' ASCII texts in alphabetical order, joined: "AsKd" and "KdAs" are
// both "AsKd". Entries are ASCII, well-formed, ranks in upper case and never "10".

const std::string kRanks = "23456789TJQKA";
// Lower case keeps suits apart from ranks: referenceEntry uses it to tell the combo "AsKd" from
// "KTo+", which also has four characters.
const std::string kSuits = "cdhs";

std::string comboKey(const std::string& a, const std::string& b) { return a < b ? a + b : b + a; }

std::vector<std::string> referenceDeck() {
  std::vector<std::string> deck;
  for (const char rank : kRanks) {
    for (const char suit : kSuits) deck.push_back(std::string{rank, suit});
  }
  return deck;
}

// Every combo, once.
const std::vector<std::string>& referenceAll() {
  // Built on the first call and kept, as the random test asks for it thousands of times. Starting
  // j after i gives each unordered pair once: 52 * 51 / 2 = 1326.
  static const std::vector<std::string> all = [] {
    const auto deck = referenceDeck();
    std::vector<std::string> combos;
    for (std::size_t i = 0; i < deck.size(); ++i) {
      for (std::size_t j = i + 1; j < deck.size(); ++j)
        combos.push_back(comboKey(deck[i], deck[j]));
    }
    return combos;
  }();
  return all;
}

// Two ranks (by position in kRanks, higher first) and "s", "o" or "" for both; pairs have "".
struct RefClass {
  int high;
  int low;
  std::string shape;
};

// Takes the ranks in either order: "AKs" and "KAs" both give high 12, low 11 and "s". The text
// must begin with two rank characters and carry no '+' or dash, which referenceEntry cuts off
// first.
RefClass refClass(const std::string& text) {
  const int a = static_cast<int>(kRanks.find(text[0]));
  const int b = static_cast<int>(kRanks.find(text[1]));
  return {std::max(a, b), std::min(a, b), text.substr(2)};
}

// Characters 0 and 2 of a combo key are its ranks, 1 and 3 its suits. The cards stand in
// alphabetical order, not by rank, hence max and min.
bool inClass(const std::string& combo, const RefClass& c) {
  const int a = static_cast<int>(kRanks.find(combo[0]));
  const int b = static_cast<int>(kRanks.find(combo[2]));
  if (std::max(a, b) != c.high || std::min(a, b) != c.low) return false;
  const bool suited = combo[1] == combo[3];
  // An empty shape takes suited and offsuit alike. For "o" the left side is false, so "AsKd",
  // whose suits differ, matches.
  return c.shape.empty() || (c.shape == "s") == suited;
}

// Expands one entry by trying its forms in turn: a word for the whole range, one exact combo, then
// classes from a span, a '+' or a plain entry. The entry must be well-formed, as nothing here
// reports errors.
std::set<std::string> referenceEntry(const std::string& entry) {
  std::string lower = entry;
  // std::tolower is undefined for negative values other than EOF, hence the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "random" || lower == "any" || lower == "xx") {
    return {referenceAll().begin(), referenceAll().end()};
  }
  if (entry.size() == 4 && kSuits.find(entry[1]) != std::string::npos) {
    return {comboKey(entry.substr(0, 2), entry.substr(2, 2))};
  }
  // The classes the entry names, one by one.
  std::vector<RefClass> classes;
  const std::size_t dash = entry.find('-');
  if (dash != std::string::npos) {
    const RefClass a = refClass(entry.substr(0, dash));
    const RefClass b = refClass(entry.substr(dash + 1));
    if (a.high == a.low) {
      // Pairs span by their own rank, from either end: "22-66" gives ranks 0 to 4, five classes of
      // six combos.
      for (int r = std::min(a.high, b.high); r <= std::max(a.high, b.high); ++r) {
        classes.push_back({r, r, ""});
      }
    } else {
      // Both ends share the top rank, so the low one moves: "K9s-K6s" gives lows 4 to 7, four
      // classes of four combos.
      for (int k = std::min(a.low, b.low); k <= std::max(a.low, b.low); ++k) {
        classes.push_back({a.high, k, a.shape});
      }
    }
  } else if (entry.back() == '+') {
    const RefClass a = refClass(entry.substr(0, entry.size() - 1));
    if (a.high == a.low) {
      // Pairs climb to the ace at 12: "QQ+" covers ranks 10 to 12.
      for (int r = a.high; r <= 12; ++r) classes.push_back({r, r, ""});
    } else {
      // Other classes raise the low rank and stop short of a pair: "KTo+" covers lows 8 to 10,
      // which is 36 combos.
      for (int k = a.low; k < a.high; ++k) classes.push_back({a.high, k, a.shape});
    }
  } else {
    classes.push_back(refClass(entry));
  }
  std::set<std::string> combos;
  for (const std::string& combo : referenceAll()) {
    for (const RefClass& c : classes) {
      if (inClass(combo, c)) combos.insert(combo);
    }
  }
  return combos;
}

// Turns a range into the reference's keys. The set would hide a combo visited twice, so the caller
// compares size() as well.
std::set<std::string> keysOf(const HandRange& range) {
  std::set<std::string> keys;
  for (const HoleCards combo : range) {
    const std::string text = combo.String();
    keys.insert(comboKey(text.substr(0, 2), text.substr(2, 2)));
  }
  return keys;
}

// A random well-formed entry of every kind the notation has.
std::string randomEntry(std::mt19937& random) {
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const auto rank = [&](std::size_t r) { return std::string{kRanks[r]}; };
  // high is at least 1 and low is below it, so rank(high) + rank(low) is never a pair, which could
  // not take a shape. `other` may lie above, at or below low, so case 6 makes spans in both
  // directions, some with equal ends.
  const std::size_t high = 1 + pick(12);
  const std::size_t low = pick(high);
  const std::size_t other = pick(high);
  const std::string shape = std::vector<std::string>{"s", "o", ""}[pick(3)];
  switch (pick(9)) {
    case 0: return rank(high) + rank(high);
    case 1: return rank(high) + rank(high) + "+";
    case 2: return rank(high) + rank(high) + "-" + rank(low) + rank(low);
    case 3: return rank(high) + rank(low) + shape;
    case 4: return rank(low) + rank(high) + shape;  // the ranks in either order
    case 5: return rank(high) + rank(low) + shape + "+";
    case 6: return rank(high) + rank(low) + shape + "-" + rank(high) + rank(other) + shape;
    case 7: {
      const auto deck = referenceDeck();
      const std::size_t a = pick(52);
      // The step from a is 1 to 51, so b never comes back to a and the combo holds two different
      // cards.
      const std::size_t b = (a + 1 + pick(51)) % 52;
      return deck[a] + deck[b];
    }
    // "random" comes up about once in 180 entries (1/9 * 1/20); if it were frequent, it would fill
    // the expected set and hide mistakes in the other entries.
    default: return pick(20) == 0 ? "random" : rank(high) + rank(pick(13));  // may be a pair
  }
}

// ---- Tests ----

TEST(ParseRange, CountsEachCombo) {
  // A pair has 6 combos, a suited class 4, an offsuit class 12. Overlaps count once: "AsKs" lies
  // in "AKs" and adds nothing, and after "A2s+" the entry "AK" adds just its 12 offsuit combos.
  const struct {
    const char* text;
    std::size_t combos;
  } cases[] = {
      {"QQ+", 18},
      {"AKs", 4},
      {"AKo", 12},
      {"AK", 16},
      {"A2s+", 48},
      {"KTo+", 36},
      {"K9s-K6s", 16},
      {"22-66", 30},
      {"22+", 78},
      {"AA+", 6},
      {"AKs+", 4},
      {"AcQc", 1},
      {"random", 1326},
      {"ANY", 1326},
      {"xX", 1326},
      {"QQ+, AKs, QQ, KK-QQ, AsKs, AcQc", 18 + 4 + 1},
      {"A2s+,A5s-A2s,AK", 48 + 12},
      {"random, AA", 1326},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto range = ParseRange(c.text);
    ASSERT_TRUE(range.has_value()) << range.error();
    EXPECT_EQ(range->size(), c.combos);
    EXPECT_EQ(range->Combos().size(), c.combos);
  }
}

TEST(ParseRange, ReadsEveryFormOfEntry) {
  // Case, rank order, "10" for T, suit symbols, spaces and color sequences must not change the
  // range. Escapes may even split an entry between its ranks and shape.
  const struct {
    const char* text;
    const char* same;  // the same range in plain notation
  } cases[] = {
      {"aks", "AKs"},
      {"AKS", "AKs"},
      {"kqO", "KQo"},
      {"KA", "AK"},
      {"A10s", "ATs"},
      {"1010+", "TT+"},
      {"66-22", "22-66"},
      {"K6s-K9s", "K9s-K6s"},
      {"6Ks-K9s", "K9s-K6s"},
      {"QQ-QQ", "QQ"},
      {"A♣Q♣", "AcQc"},
      {"qCaC", "AcQc"},
      {"  AA ,\tKK \n", "AA,KK"},
      {"\x1b[1;31mA\x1b[0mK\x1b[0ms\x1b[0m+ ,\x1b[0m QQ", "AKs,QQ"},
      {"\x1b[1;30mA\x1b[0m\x1b[1;30m♠\x1b[0m\x1b[1;31mK\x1b[0m\x1b[1;31m♥\x1b[0m", "AsKh"},
      {"RanDom", "random"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto range = ParseRange(c.text);
    ASSERT_TRUE(range.has_value()) << range.error();
    EXPECT_EQ(range, ParseRange(c.same));
  }
}

TEST(ParseRange, ExpandsEntriesAsAPlainReadingOfTheNotationDoes) {
  std::mt19937 random{7};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    std::set<std::string> expected;
    const int entries = 1 + static_cast<int>(random() % 5);
    for (int i = 0; i < entries; ++i) {
      const std::string entry = randomEntry(random);
      text += (i == 0 ? "" : random() % 2 == 0 ? "," : " , ") + entry;
      const auto combos = referenceEntry(entry);
      expected.insert(combos.begin(), combos.end());
    }
    SCOPED_TRACE(text);
    const auto range = ParseRange(text);
    ASSERT_TRUE(range.has_value()) << range.error();
    EXPECT_EQ(keysOf(*range), expected);
    EXPECT_EQ(range->size(), expected.size());
  }
}

TEST(ParseRange, RejectsBadTextWithItsOffsetAndAMessage) {
  // Offsets count bytes from the start of the text: "AA, KQ-J9" fails at 4, where its second entry
  // begins, after the space. An empty entry is reported where it would have begun, so "AA, " gives
  // 4, the end of the text. In `text`, \xff is one byte; in the raw-string messages it is four
  // printed characters.
  const struct {
    const char* text;
    ParseErrc kind;
    std::size_t offset;
    const char* message;
  } cases[] = {
      {"K9s-Q6s", ParseErrc::SpanTopRanksDiffer, 0,
       R"(span with different top ranks 'K9s-Q6s' at offset 0 in "K9s-Q6s")"},
      {"AA, KQ-J9", ParseErrc::SpanTopRanksDiffer, 4,
       R"(span with different top ranks 'KQ-J9' at offset 4 in "AA, KQ-J9")"},
      {"22-A5s", ParseErrc::SpanKindsDiffer, 0,
       R"(span with ends of different kinds '22-A5s' at offset 0 in "22-A5s")"},
      {"K9s-K6o", ParseErrc::SpanKindsDiffer, 0,
       R"(span with ends of different kinds 'K9s-K6o' at offset 0 in "K9s-K6o")"},
      {"K9s-K6", ParseErrc::SpanKindsDiffer, 0,
       R"(span with ends of different kinds 'K9s-K6' at offset 0 in "K9s-K6")"},
      {"AA+s", ParseErrc::UnexpectedText, 3, R"(unexpected text 's' at offset 3 in "AA+s")"},
      {"KK-QQQ", ParseErrc::UnexpectedText, 5, R"(unexpected text 'Q' at offset 5 in "KK-QQQ")"},
      {"AAs", ParseErrc::UnexpectedText, 2, R"(unexpected text 's' at offset 2 in "AAs")"},
      {"AA KK", ParseErrc::UnexpectedText, 3, R"(unexpected text 'KK' at offset 3 in "AA KK")"},
      {"AKs+-", ParseErrc::UnexpectedText, 4, R"(unexpected text '-' at offset 4 in "AKs+-")"},
      {"AA,,KK", ParseErrc::EmptyEntry, 3, "empty entry at offset 3"},
      {",AA", ParseErrc::EmptyEntry, 0, "empty entry at offset 0"},
      {"AA, ", ParseErrc::EmptyEntry, 4, "empty entry at offset 4"},
      {"", ParseErrc::EmptyInput, 0, "empty input"},
      {" \x1b[0m ", ParseErrc::EmptyInput, 0, "empty input"},
      {"foo", ParseErrc::UnknownToken, 0, R"(unknown token 'foo' at offset 0 in "foo")"},
      {"AA,randomly", ParseErrc::UnknownToken, 3,
       R"(unknown token 'randomly' at offset 3 in "AA,randomly")"},
      {"Ax", ParseErrc::UnknownToken, 0, R"(unknown token 'Ax' at offset 0 in "Ax")"},
      {"+", ParseErrc::UnknownToken, 0, R"(unknown token '+' at offset 0 in "+")"},
      {"A", ParseErrc::IncompleteEntry, 0, R"(incomplete entry 'A' at offset 0 in "A")"},
      {"As, Kd", ParseErrc::IncompleteEntry, 0, R"(incomplete entry 'As' at offset 0 in "As, Kd")"},
      {"AK-", ParseErrc::IncompleteEntry, 0, R"(incomplete entry 'AK-' at offset 0 in "AK-")"},
      {"QQ,AK-Q", ParseErrc::IncompleteEntry, 3,
       R"(incomplete entry 'AK-Q' at offset 3 in "QQ,AK-Q")"},
      {"AK-xx", ParseErrc::UnknownRank, 3, R"(unknown rank 'x' at offset 3 in "AK-xx")"},
      {"AK-Qx", ParseErrc::UnknownRank, 4, R"(unknown rank 'x' at offset 4 in "AK-Qx")"},
      {"AsK", ParseErrc::MissingSuit, 3, "missing suit at offset 3"},
      {"AsKx", ParseErrc::UnknownSuit, 3, R"(unknown suit 'x' at offset 3 in "AsKx")"},
      {"Asx", ParseErrc::UnknownRank, 2, R"(unknown rank 'x' at offset 2 in "Asx")"},
      {"AsAs", ParseErrc::RepeatedCard, 2, "repeated card A♠ at offset 2 (first at offset 0)"},
      {"AKs\xff", ParseErrc::InvalidUtf8, 3, R"(invalid UTF-8 '\xff' at offset 3 in "AKs\xff")"},
      {"A\xe2", ParseErrc::InvalidUtf8, 1, R"(invalid UTF-8 '\xe2' at offset 1 in "A\xe2")"},
      {"A\x07", ParseErrc::ControlCharacter, 1,
       R"(control character '\x07' at offset 1 in "A\x07")"},
      {"QQ+\x1b[2J", ParseErrc::UnsupportedEscape, 3,
       R"(unsupported escape sequence '\x1b[2J' at offset 3 in "QQ+\x1b[2J")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto range = ParseRange(c.text);
    ASSERT_FALSE(range.has_value()) << *range;
    EXPECT_EQ(range.error().errc(), c.kind);
    EXPECT_EQ(range.error().Offset(), c.offset);
    EXPECT_EQ(range.error().message(), c.message);
  }
}

TEST(HandRange, WithoutCardsDropsTheCombosThatHoldThem) {
  // "AA" without one ace leaves 3 * 2 / 2 = 3 combos. In the mixed case Q♥ takes 3 of the 18 in
  // QQ+, nothing hits AKs, and 5♠ and 2♦ take one each of the 16 in A5s-A2s.
  const struct {
    const char* range;
    const char* dead;  // as testing::cardsOf reads them
    std::size_t combos;
  } cases[] = {
      {"AA", "A♠", 3},
      {"AA", "A♠ A♥", 1},
      {"AK", "K♠", 12},
      {"AKs", "K♠", 3},
      {"random", "A♥ K♦ 2♣", 1176},  // the combos of 49 cards
      {"random", "2♣", 1275},        // of 51
      {"random", "A♠", 1275},
      {"QQ+,AKs,A5s-A2s", "Q♥ 5♠ 2♦", 15 + 4 + 14},
      {"QQ+", "", 18},
      {"QQ+", "2♣ 3♦ 4♥", 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    const auto range = ParseRange(c.range);
    ASSERT_TRUE(range.has_value()) << range.error();
    const Cards dead = cardsOf(c.dead);
    const HandRange rest = range->WithoutCards(dead);
    EXPECT_EQ(rest.size(), c.combos);
    for (const HoleCards combo : *range) {
      // Each combo is also checked by itself, since a matching count could hide the wrong ones
      // being dropped.
      const bool hit = std::find(dead.begin(), dead.end(), combo.High) != dead.end() ||
                       std::find(dead.begin(), dead.end(), combo.Low) != dead.end();
      EXPECT_EQ(rest.contains(combo), !hit) << combo;
    }
  }
  const HandRange all = HandRange::All();
  // A rank of 'B' or a suit of 65 belongs to no combo, so nothing is dropped.
  EXPECT_EQ(all.WithoutCards(Cards{Card{Rank{'B'}, SPADE}, Card{ACE, Suit{65}}}), all);
  EXPECT_EQ(all.WithoutCards(NewDeck()->Cards()), HandRange{});
  EXPECT_EQ(all.size(), 1326u);  // unchanged
}

TEST(HandRange, WritesACanonicalTextThatReadsBack) {
  // Neighboring classes join: "AQs,AKs" becomes "AQs+". In "A2s+,AK" both shapes of AK are
  // complete, so it is written as "AK" and the suited run starts at AQs. Three of the four suited
  // AK combos make no class and stay separate.
  const struct {
    const char* text;
    const char* canonical;
  } cases[] = {
      {"QQ+", "QQ+"},
      {"AA", "AA"},
      {"22-66", "66-22"},
      {"22+", "22+"},
      {"AKs", "AKs"},
      {"AK", "AK"},
      {"AKo", "AKo"},
      {"A2s+", "A2s+"},
      {"KTo+", "KTo+"},
      {"K9s-K6s", "K9s-K6s"},
      {"K9-K6", "K9-K6"},
      {"AQs,AKs", "AQs+"},
      {"AK,AQs", "AK,AQs"},
      {"AK,AsKs", "AK"},
      {"A2s+,AK", "AK,AQs-A2s"},
      {"AcQc", "AcQc"},
      {"AsKs,AhKh,AdKd", "AsKs,AhKh,AdKd"},
      {"AA,33,AKs,32o,2c2d", "AA,33,AKs,32o,2d2c"},
      {"random", "random"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto range = ParseRange(c.text);
    ASSERT_TRUE(range.has_value()) << range.error();
    EXPECT_EQ(range->String(), c.canonical);
  }
  EXPECT_EQ(HandRange{}.String(), "");
  // The empty range is the one that does not read back: its text is empty, which ParseRange
  // rejects.
  EXPECT_EQ(ParseRange("").error().errc(), ParseErrc::EmptyInput);
  std::ostringstream out;
  out << *ParseRange("AKs, QQ+");
  EXPECT_EQ(out.str(), "[QQ+,AKs]");
}

TEST(HandRange, AnyRangeReadsBackFromItsText) {
  std::mt19937 random{11};
  const auto all = HandRange::All().Combos();
  // The densities run from about 3 combos of 1326 to all but about 3, to reach single combos,
  // broken classes and long runs.
  for (const double density : {0.002, 0.05, 0.5, 0.95, 0.998}) {
    std::bernoulli_distribution keep{density};
    for (int round = 0; round < 100; ++round) {
      // Scattered combos, and whole classes with some of their combos taken out.
      // Appended piece by piece: GCC 12 at -O3 takes `"," + std::string` for an overlapping copy
      // (-Wrestrict, a false positive of its string inlining).
      std::string entries = randomEntry(random);
      for (int i = 0; i < 8; ++i) {
        entries += ',';
        entries += randomEntry(random);
      }
      const HandRange classes = *ParseRange(entries);
      std::string scattered;
      for (const HoleCards combo : all) {
        if (!keep(random)) continue;
        if (!scattered.empty()) scattered += ',';
        scattered += combo.String();
      }
      // The second range loses the combos holding one random card, which breaks up classes that
      // were whole. The list keeps both ranges alive while the loop refers to them.
      for (const HandRange& range :
           {scattered.empty() ? HandRange{} : *ParseRange(scattered),
            classes.WithoutCards(Cards{all[random() % all.size()].High})}) {
        if (range.empty()) continue;
        const std::string text = range.String();
        SCOPED_TRACE(text);
        const auto back = ParseRange(text);
        ASSERT_TRUE(back.has_value()) << back.error();
        EXPECT_EQ(*back, range);
        // Writing again must give the same text, so the canonical form is stable.
        EXPECT_EQ(back->String(), text);
      }
    }
  }
}

TEST(HandRange, IteratesCombosInCanonicalOrder) {
  const HandRange range = *ParseRange("TT+, AKs, 72o, Ac2d, 3h2h");
  const std::vector<HoleCards> combos = range.Combos();
  ASSERT_EQ(combos.size(), range.size());
  EXPECT_EQ(combos.size(), 30u + 4 + 12 + 1 + 1);
  std::vector<HoleCards> iterated{range.begin(), range.end()};
  EXPECT_EQ(iterated, combos);
  // std::is_sorted lets equal neighbors pass; the count below rules out repeats, as each index
  // adds at most 1 to held.
  EXPECT_TRUE(
      std::is_sorted(combos.begin(), combos.end(),
                     [](const HoleCards& a, const HoleCards& b) { return a.Index() < b.Index(); }));
  std::size_t held = 0;
  for (std::size_t i = 0; i < HoleCards::kCount; ++i) {
    const HoleCards combo = *HoleCards::FromIndex(i);
    const bool listed = std::find(combos.begin(), combos.end(), combo) != combos.end();
    EXPECT_EQ(range.contains(combo), listed) << combo;
    held += listed ? 1 : 0;
  }
  EXPECT_EQ(held, combos.size());
  EXPECT_EQ(combos.front().String(), "3h2h");
  EXPECT_EQ(combos.back().String(), "AsAh");

  const HandRange none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.begin(), none.end());
  EXPECT_TRUE(none.Combos().empty());
  EXPECT_FALSE(HandRange::All().empty());
  EXPECT_EQ(HandRange::All(), ParseRange("random"));
}

TEST(HandRange, HoldsAComboGivenInEitherFieldOrder) {
  const HandRange range = *ParseRange("AKo");
  EXPECT_TRUE(range.contains(HoleCards{cardOf("K♦"), cardOf("A♠")}));  // either field order
  EXPECT_FALSE(range.contains(HoleCards{cardOf("K♠"), cardOf("A♠")}));
  // A card given twice or a suit outside the four is not an error here: contains() answers false.
  EXPECT_FALSE(range.contains(HoleCards{cardOf("A♠"), cardOf("A♠")}));
  EXPECT_FALSE(range.contains(HoleCards{Card{ACE, Suit{65}}, cardOf("K♦")}));
}

}  // namespace
}  // namespace cardwright
