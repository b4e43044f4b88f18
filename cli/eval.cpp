/*
 * Turns the words of the eval command into one list of cards, finds the best five-card hand in it
 * and writes that hand as JSON or as a table. Parsing, selection and ranking run in that order,
 * each working on the result of the one before, and the first to fail ends the command through
 * badInput. The result is written only once all three have succeeded.
 */
#include <cardwright/cardwright.hpp>

#include <string>

#include "commands.hpp"

namespace cardwright::cli {
namespace {

// The arguments as one text, so that "As Kd" and "As" "Kd" read alike.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    // The first word gets no space before it: "As" "Kd" gives "As Kd".
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

}  // namespace

int runEval(const EvalArguments& arguments, const OutputOptions& output) {
  const auto cards = ParseCards(joined(arguments.cards));
  if (!cards) return badInput("CARDS: " + cards.error().message());
  const auto best = cards->IdentifyBestFiveCardPokerHand();
  if (!best) return badInput("CARDS: " + best.error().message());
  const auto hand = best->PokerHand();
  if (!hand) return badInput("CARDS: " + hand.error().message());

  if (output.json) {
    const nlohmann::json document = {
        {"cards", asciiCards(*cards)},        {"best", asciiCards(*best)},
        {"category", Name(hand->Type)},       {"score", hand->Score.Value()},
        {"description", hand->Description()}, {"symbols", hand->String()},
    };
    return writeStandardOutput(document.dump(2) + '\n');
  }
  const bool color = useColor(output.color);
  Table table;
  table.add("cards", cardsText(*cards, color));
  // With five cards this row would only repeat the one above.
  if (cards->size() > 5) table.add("best five", cardsText(*best, color));
  table.add("category", Name(hand->Type));
  table.add("score", std::to_string(hand->Score.Value()));
  table.add("description", hand->Description());
  table.add("symbols", hand->String());
  return writeStandardOutput(table.text());
}

}  // namespace cardwright::cli
