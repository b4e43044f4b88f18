/*
 * Takes one showdown from the card strings of the command line to its printed result. The board
 * and then the hands are parsed, stopping at the first that fails; the library's Showdown judges
 * them, and the result becomes either one JSON document or a series of aligned text tables. Output
 * is written once, after all of it is built. Index i means the same player in the hands, Players
 * and Lows, and 1 is added only where a number is shown.
 */
#include <cardwright/cardwright.hpp>

#include <string>

#include "commands.hpp"

namespace cardwright::cli {
namespace {

// Without a default label, a compiler that checks switches can point out a GameChoice left
// unmapped; the last return covers a value outside the enumerators.
Game gameOf(GameChoice choice) {
  switch (choice) {
    case GameChoice::Holdem: return Game::Holdem;
    case GameChoice::Omaha: return Game::Omaha;
    case GameChoice::OmahaHiLo: return Game::OmahaHiLo;
  }
  return Game::Holdem;
}

std::string shareText(PotShare share) {
  // The share stays an exact fraction, with no rounding: 1 and 2 give "1/2".
  return std::to_string(share.Numerator) + "/" + std::to_string(share.Denominator);
}

// Players as the tool numbers them, from 1.
std::string playersText(const std::vector<std::size_t>& indices) {
  // Indices 0 and 2 give "1, 3"; an empty list gives "none".
  std::string text;
  for (const std::size_t index : indices) {
    if (!text.empty()) text += ", ";
    text += std::to_string(index + 1);
  }
  return text.empty() ? "none" : text;
}

nlohmann::json playerNumbers(const std::vector<std::size_t>& indices) {
  // Starting from array() makes an empty list print as [] and not null.
  nlohmann::json numbers = nlohmann::json::array();
  for (const std::size_t index : indices) numbers.push_back(index + 1);
  return numbers;
}

}  // namespace

int runShowdown(const ShowdownArguments& arguments, const OutputOptions& output) {
  const auto board = ParseCards(arguments.board);
  if (!board) return badInput("--board: " + board.error().message());
  std::vector<Cards> hands;
  hands.reserve(arguments.hands.size());
  for (std::size_t i = 0; i < arguments.hands.size(); ++i) {
    auto hand = ParseCards(arguments.hands[i]);
    if (!hand) return badInput("HAND " + std::to_string(i + 1) + ": " + hand.error().message());
    hands.push_back(std::move(*hand));
  }
  const auto result = Showdown(gameOf(arguments.game), *board, hands);
  if (!result) return badInput(result.error().message());

  if (output.json) {
    nlohmann::json players = nlohmann::json::array();
    for (std::size_t i = 0; i < result->Players.size(); ++i) {
      const ShowdownPlayer& player = result->Players[i];
      nlohmann::json low = nullptr;
      // The size is tested before the element is read, so a Lows shorter than Players leaves "low"
      // null.
      if (i < result->Lows.size() && result->Lows[i]) {
        const LowHand& hand = *result->Lows[i];
        low = {{"cards", asciiCards(hand.Hand)},
               {"score", hand.Score.Value()},
               {"description", hand.Description()}};
      }
      players.push_back({{"hole", asciiCards(hands[i])},
                         {"best", asciiCards(player.High.Hand)},
                         {"category", Name(player.High.Type)},
                         {"score", player.High.Score.Value()},
                         {"description", player.High.Description()},
                         {"low", low},
                         {"wins_high", player.WinsHigh},
                         {"wins_low", player.WinsLow},
                         {"share", shareText(player.Share)}});
    }
    const nlohmann::json document = {{"game", Name(result->Game)},
                                     {"board", asciiCards(*board)},
                                     {"players", players},
                                     {"winners", playerNumbers(result->HighWinners)},
                                     {"low_winners", playerNumbers(result->LowWinners)},
                                     {"split", result->IsSplit()}};
    return writeStandardOutput(document.dump(2) + '\n');
  }
  const bool color = useColor(output.color);
  std::string text;
  Table header;
  header.add("game", Name(result->Game));
  header.add("board", cardsText(*board, color));
  text += header.text();
  // The text shows low lines for this game only, while the JSON form has its low fields for every
  // game.
  const bool hiLo = result->Game == Game::OmahaHiLo;
  for (std::size_t i = 0; i < result->Players.size(); ++i) {
    const ShowdownPlayer& player = result->Players[i];
    // Each player has a separate table, so labels are padded within the block: "  best five" sets
    // a width of 11, and "player 1:" is followed by four spaces.
    Table block;
    block.add("player " + std::to_string(i + 1), cardsText(hands[i], color));
    block.add("  best five", cardsText(player.High.Hand, color));
    block.add("  hand", player.High.Description());
    if (hiLo) block.add("  low", result->Lows[i] ? result->Lows[i]->Description() : "no low");
    block.add("  share", shareText(player.Share));
    text += block.text();
  }
  Table footer;
  footer.add("winners", playersText(result->HighWinners));
  if (hiLo) footer.add("low winners", playersText(result->LowWinners));
  text += footer.text();
  return writeStandardOutput(text);
}

}  // namespace cardwright::cli
