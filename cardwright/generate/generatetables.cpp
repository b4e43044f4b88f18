// The table generator: builds the five-card perfect hash (handkeybuilder.hpp), the score
// tables of 5 to 7 cards (scoretables.hpp) and the Omaha tables (omahabuilder.hpp), checks that
// every key looks up to its own score, and writes them out as a C++ source of constants, which the library compiles in. The library's
// build runs it:
//
//   cardwright_generate_tables OUTPUT.cpp
//
// Any failed check ends it with a message and a nonzero status, so a table that cannot be built
// fails the build instead of scoring wrongly. It rewrites OUTPUT only when the text differs,
// so that an unchanged table compiles nothing again.
#include <cardwright/fastscore.hpp>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "handkeybuilder.hpp"
#include "omahabuilder.hpp"
#include "scoretables.hpp"

namespace cardwright::internal {
namespace {

constexpr std::size_t kValuesPerLine = 12;

// The values of an array as the body of a braced list, kValuesPerLine to a line.
template <typename T>
void writeValues(std::ostream& out, std::span<const T> values, bool hex) {
  out << "    {{\n";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out << (i % kValuesPerLine == 0 ? "        " : " ");
    char text[32];
    const auto value = static_cast<std::uint64_t>(values[i]);
    if (hex) {
      std::snprintf(text, sizeof text, "0x%" PRIx64 "u,", value);
    } else {
      std::snprintf(text, sizeof text, "%" PRId64 ",", static_cast<std::int64_t>(values[i]));
    }
    out << text;
    if (i % kValuesPerLine == kValuesPerLine - 1 || i + 1 == values.size()) out << '\n';
  }
  out << "    }},\n";
}

std::string sourceOf(const HandKeyScores& hand, const detail::ScoreTables& tables,
                     const OmahaTables& omaha) {
  std::ostringstream out;
  out << "// The five-card hash, the score tables of 5 to 7 cards and the Omaha tables, written by "
         "the table\n// generator"
         " (cardwright/generate/generatetables.cpp) while the library builds: do not edit.\n"
         "#include <cardwright/fastscore.hpp>\n\n"
         "#include \"fivecard.hpp\"\n"
         "#include \"omahatables.hpp\"\n\n"
         "namespace cardwright::internal {\n\n"
         "constinit const HandKeyScores kHandKeyScores = {\n";
  char multiplier[32];
  std::snprintf(multiplier, sizeof multiplier, "    0x%" PRIx64 "u,\n", hand.multiplier);
  out << multiplier;
  writeValues<std::uint16_t>(out, hand.displacements, false);
  writeValues<std::int64_t>(out, hand.scores, false);
  writeValues<std::uint8_t>(out, hand.types, false);
  out << "};\n\n"
         "constinit const OmahaTables kOmahaTables = {\n";
  writeValues<std::uint16_t>(out, omaha.ofChoice, false);
  writeValues<std::uint16_t>(out, omaha.tripleIndices, false);
  writeValues<std::uint32_t>(out, omaha.pairRows, false);
  writeValues<std::uint16_t>(out, omaha.flush, false);
  writeValues<std::int64_t>(out, omaha.scores, false);
  out << "};\n\n"
         "}  // namespace cardwright::internal\n\n"
         "namespace cardwright::detail {\n\n"
         "constinit const ScoreTables kScoreTables = {\n";
  writeValues<std::uint64_t>(out, tables.suitWords, true);
  writeValues<std::uint16_t>(out, tables.halfOffsets, false);
  writeValues<std::uint16_t>(out, tables.rankKeyStrengths, false);
  writeValues<std::int64_t>(out, tables.scores, false);
  out << "};\n\n"
         "}  // namespace cardwright::detail\n";
  return std::move(out).str();
}

int fail(std::string_view why) {
  std::fprintf(stderr, "cardwright_generate_tables: %.*s\n", static_cast<int>(why.size()),
               why.data());
  return 1;
}

int run(int argc, char** argv) {
  if (argc != 2) return fail("usage: cardwright_generate_tables OUTPUT.cpp");
  const std::string path = argv[1];

  const std::unique_ptr<HandKeyScores> hand = buildHandKeyScores();
  if (hand == nullptr) return fail("the five-card hash could not place every hand key");
  if (!scoresEveryKey(*hand)) return fail("a hand key looks up to a score not its own");
  const auto tables = std::make_unique<detail::ScoreTables>();
  if (const auto built = buildScoreTables(*tables); !built) return fail(built.error());
  const auto omaha = std::make_unique<OmahaTables>();
  if (const auto built = buildOmahaTables(*tables, *omaha); !built) return fail(built.error());

  const std::string source = sourceOf(*hand, *tables, *omaha);
  {
    std::ifstream existing{path, std::ios::binary};
    const std::string old{std::istreambuf_iterator<char>{existing}, {}};
    if (existing && old == source) return 0;
  }
  // Written beside it and renamed, so that a run that stops halfway leaves no partial table.
  const std::string written = path + ".part";
  std::ofstream out{written, std::ios::binary | std::ios::trunc};
  out << source;
  out.close();
  if (!out) return fail("cannot write " + written);
  if (std::rename(written.c_str(), path.c_str()) != 0) return fail("cannot rename " + written);
  return 0;
}

}  // namespace
}  // namespace cardwright::internal

int main(int argc, char** argv) { return cardwright::internal::run(argc, argv); }
