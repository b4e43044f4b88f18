#include <cardwright/cardwright.hpp>

#include <string>

#include "commands.hpp"

namespace cardwright::cli {
namespace {

constexpr std::int64_t kBoardCards = 5;

struct GameShape {
  const char* name;
  std::int64_t holeCards;
};

GameShape shapeOf(GameChoice game) { return {gameName(game), game == GameChoice::Holdem ? 2 : 4}; }

}  // namespace

int runDeal(const DealArguments& arguments, const OutputOptions& output) {
  const GameShape shape = shapeOf(arguments.game);
  const std::int64_t seats = (52 - kBoardCards) / shape.holeCards;
  if (arguments.players < 2 || arguments.players > seats) {
    return badInput("--players: " + std::string{shape.name} + " seats 2 to " +
                    std::to_string(seats) + " players, not " + std::to_string(arguments.players));
  }
  auto deck = NewDeck();
  if (arguments.seed) {
    deck->ShuffleDeterministically(*arguments.seed);
  } else {
    deck->ShuffleRandomly();
  }
  std::vector<Cards> hands;
  hands.reserve(static_cast<std::size_t>(arguments.players));
  for (int player = 0; player < arguments.players; ++player) {
    hands.push_back(deck->Deal(shape.holeCards));
  }
  const Cards board = deck->Deal(kBoardCards);

  if (output.json) {
    nlohmann::json players = nlohmann::json::array();
    for (const Cards& hand : hands) players.push_back(asciiCards(hand));
    const nlohmann::json document = {
        {"game", shape.name},
        {"seed", arguments.seed ? nlohmann::json(*arguments.seed) : nlohmann::json(nullptr)},
        {"players", players},
        {"board", asciiCards(board)},
    };
    return writeStandardOutput(document.dump(2) + '\n');
  }
  const bool color = useColor(output.color);
  Table table;
  table.add("game", shape.name);
  table.add("seed", arguments.seed ? std::to_string(*arguments.seed) : "random");
  for (std::size_t i = 0; i < hands.size(); ++i) {
    table.add("player " + std::to_string(i + 1), cardsText(hands[i], color));
  }
  table.add("board", cardsText(board, color));
  return writeStandardOutput(table.text());
}

}  // namespace cardwright::cli
