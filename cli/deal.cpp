#include <cardwright/cardwright.hpp>

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "arguments.hpp"
#include "commands.hpp"

namespace cardwright::cli {
namespace {

constexpr std::int64_t kBoardCards = 5;

struct GameShape {
  const char* name;
  std::int64_t holeCards;
};

GameShape shapeOf(GameChoice game) { return {gameName(game), game == GameChoice::Holdem ? 2 : 4}; }

// Eight bytes of the system's cryptographic source, as the deck's own random shuffle reads them;
// nullopt, with errno set, when the source fails.
std::optional<std::uint64_t> randomSeed() {
  std::uint64_t seed = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&seed);
  std::size_t got = 0;
  while (got < sizeof seed) {
    const ssize_t n = ::getrandom(bytes + got, sizeof seed - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  return seed;
}

}  // namespace

int runDeal(const DealArguments& arguments, const OutputOptions& output) {
  const GameShape shape = shapeOf(arguments.game);
  const auto seats = static_cast<std::uint64_t>((52 - kBoardCards) / shape.holeCards);
  const std::optional<std::uint64_t> seated = readWholeNumber(arguments.players);
  if (!seated || *seated < 2 || *seated > seats) {
    return badInput("--players: " + std::string{shape.name} + " seats 2 to " +
                    std::to_string(seats) + " players, not " + shownValue(arguments.players));
  }
  // A deal without a seed gets one from the cryptographic source and shows it, so that giving
  // it back as --seed repeats the deal. The deck takes the seed's 64 bits as a signed number.
  std::optional<std::uint64_t> seed = arguments.seed;
  if (!seed) seed = randomSeed();
  if (!seed) {
    std::fprintf(stderr, "cardwright: cannot read the system's random source: %s\n",
                 std::strerror(errno));
    return kRuntimeFailure;
  }
  auto deck = NewDeck();
  deck->ShuffleDeterministically(static_cast<std::int64_t>(*seed));
  std::vector<Cards> hands;
  hands.reserve(*seated);
  for (std::uint64_t player = 0; player < *seated; ++player) {
    hands.push_back(deck->Deal(shape.holeCards));
  }
  const Cards board = deck->Deal(kBoardCards);

  if (output.json) {
    nlohmann::json players = nlohmann::json::array();
    for (const Cards& hand : hands) players.push_back(asciiCards(hand));
    const nlohmann::json document = {
        {"game", shape.name},
        {"seed", *seed},
        {"players", players},
        {"board", asciiCards(board)},
    };
    return writeStandardOutput(document.dump(2) + '\n');
  }
  const bool color = useColor(output.color);
  Table table;
  table.add("game", shape.name);
  table.add("seed", std::to_string(*seed));
  for (std::size_t i = 0; i < hands.size(); ++i) {
    table.add("player " + std::to_string(i + 1), cardsText(hands[i], color));
  }
  table.add("board", cardsText(board, color));
  return writeStandardOutput(table.text());
}

}  // namespace cardwright::cli
