// The showdown: showdown() and the classes of its result.
#include "binding.hpp"

#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

namespace cardwright::python {

namespace {

// A player's hands and winnings, the low beside the high.
struct Player {
  PokerHand High;
  // Stays empty when the player has no qualifying low or the game has no low; pybind11/stl.h turns
  // the empty value into None.
  std::optional<LowHand> Low;
  bool WinsHigh = false;
  bool WinsLow = false;
  PotShare Share;
};

// The result, with each player's low moved beside their high hand.
struct Result {
  Game Played = Game::Holdem;
  // Kept in the order of the hands given, so a position here is also the player's index in the
  // winner lists.
  std::vector<Player> Players;
  std::vector<std::size_t> HighWinners;
  std::vector<std::size_t> LowWinners;
  bool Split = false;
};

// Gives the error kind that showdown() passes to raise. The switch has no default, so compilers
// that warn about unhandled enumerators can point out a new code that lacks a case.
const char* kindOf(ShowdownErrc errc) {
  switch (errc) {
    case ShowdownErrc::InvalidGame: return "invalid_game";
    case ShowdownErrc::TooFewPlayers: return "too_few_players";
    case ShowdownErrc::WrongHoleCardCount: return "wrong_hole_card_count";
    case ShowdownErrc::TooManyPlayers: return "too_many_players";
    case ShowdownErrc::BoardTooLarge: return "board_too_large";
    case ShowdownErrc::IncompleteHand: return "incomplete_hand";
    case ShowdownErrc::NotAStandardCard: return "not_a_standard_card";
    case ShowdownErrc::DuplicateCard: return "duplicate_card";
  }
  // Reached only by a value that matches no case; without it such a value would run off the end of
  // a function that must return.
  return "unknown";
}

// Builds an exact Python Fraction, so a third of the pot stays 1/3 instead of a rounded float.
py::object fractionOf(PotShare share) {
  return py::module_::import("fractions").attr("Fraction")(share.Numerator, share.Denominator);
}

// Converts the arguments in the order game, board, hands, so when several are bad the first of
// them is the one reported.
Result showdown(py::handle gameName, py::handle boardCards, py::handle hands) {
  const Game game = gameFrom(gameName, "ShowdownError", "invalid_game");
  const Cards board = cardsFrom(boardCards, "board");
  // A str is itself iterable: without this check, one text passed as hands would be walked
  // character by character, each character taken as a player's hand.
  if (py::isinstance<py::str>(hands) || !py::isinstance<py::iterable>(hands)) {
    throw py::type_error("hands must be a sequence of each player's cards");
  }
  std::vector<Cards> hole;
  for (const py::handle hand : hands) hole.push_back(cardsFrom(hand, "each hand"));

  const auto outcome = Showdown(game, board, hole);
  if (!outcome) {
    // The code below reads through outcome, so it relies on raise leaving this function by an
    // exception.
    raise("ShowdownError", outcome.error().message(), kindOf(outcome.error().errc()));
  }
  Result result{.Played = outcome->Game,
                .Players = {},
                .HighWinners = outcome->HighWinners,
                .LowWinners = outcome->LowWinners,
                .Split = outcome->IsSplit()};
  // Lows runs parallel to Players when it is filled and is empty in games without a low. In
  // hold'em with two players the test is 0 < 0, then 1 < 0, so both get nullopt and nothing is
  // read past the end.
  for (std::size_t i = 0; i < outcome->Players.size(); ++i) {
    const ShowdownPlayer& player = outcome->Players[i];
    result.Players.push_back(Player{
        .High = player.High,
        .Low = i < outcome->Lows.size() ? outcome->Lows[i] : std::nullopt,
        .WinsHigh = player.WinsHigh,
        .WinsLow = player.WinsLow,
        .Share = player.Share,
    });
  }
  return result;
}

}  // namespace

// The classes come before the function, and LowHand before the player that holds one, because
// pybind11 writes type names into signatures as each is defined. None has an init, so Python code
// cannot construct them.
void bindShowdown(py::module_& module) {
  py::class_<LowHand>(module, "LowHand", "A qualifying low, eight or better, of Omaha hi-lo.")
      .def_property_readonly(
          "cards", [](const LowHand& low) { return listOf(low.Hand); },
          "The five cards: the two hole cards, then the three board cards.")
      .def_property_readonly(
          "score", [](const LowHand& low) { return low.Score.Value(); },
          "The strength: a better (lower) low scores higher, the wheel 224.")
      .def("description", &LowHand::Description,
           "The low in words: 'a wheel: five-four-three-two-ace'.")
      .def("__str__", &LowHand::String)
      .def("__repr__", [](const LowHand& low) { return "<LowHand " + low.Description() + ">"; });

  py::class_<Player>(module, "ShowdownPlayer", "One player's hands and share of the pot.")
      .def_readonly("high", &Player::High, "The best high hand.")
      .def_readonly("low", &Player::Low, "The best qualifying low (Omaha hi-lo), or None.")
      .def_readonly("wins_high", &Player::WinsHigh, "Whether the high hand ties for the best.")
      .def_readonly("wins_low", &Player::WinsLow, "Whether the low ties for the best low.")
      .def_property_readonly(
          "share", [](const Player& player) { return fractionOf(player.Share); },
          "The player's part of the pot, a Fraction.")
      .def_property_readonly(
          "scoops",
          [](const Player& player) {
            // Matches only the stored form 1/1, so it depends on a whole pot being kept that way;
            // a share of 1/2 gives False.
            return player.Share.Numerator == 1 && player.Share.Denominator == 1;
          },
          "Whether the player alone takes the whole pot.")
      .def("__repr__", [](const Player& player) {
        return "<ShowdownPlayer " + player.High.Description() + ", share " +
               std::to_string(player.Share.Numerator) + "/" +
               std::to_string(player.Share.Denominator) + ">";
      });

  py::class_<Result>(module, "ShowdownResult", "The outcome of a showdown.")
      .def_property_readonly(
          "game", [](const Result& result) { return gameName(result.Played); },
          "The game played: 'holdem', 'omaha' or 'omaha-hilo'.")
      .def_readonly("players", &Result::Players, "Each player's hands and share, in order.")
      .def_readonly("high_winners", &Result::HighWinners,
                    "The indexes (from 0) of the players whose high hand ties for the best.")
      .def_readonly("low_winners", &Result::LowWinners,
                    "The indexes (from 0) of the players whose low ties for the best; empty "
                    "without a qualifying low.")
      .def_property_readonly(
          "shares",
          [](const Result& result) {
            // A new list is built on each read, so changing it in Python leaves the result as it
            // was.
            py::list shares;
            for (const Player& player : result.Players) shares.append(fractionOf(player.Share));
            return shares;
          },
          "Each player's part of the pot, a Fraction.")
      .def_readonly("is_split", &Result::Split, "Whether more than one player takes a part.")
      .def("__repr__", [](const Result& result) {
        // Gives, for example, "<ShowdownResult omaha-hilo high 0 low 1>", or "<ShowdownResult
        // holdem high 0 2>" when players 0 and 2 tie.
        std::string text = "<ShowdownResult " + std::string{gameName(result.Played)} + " high";
        // Appended piece by piece: "literal" + std::string trips GCC 12's -Wrestrict at -O3.
        const auto append = [&text](std::size_t i) {
          text += ' ';
          text += std::to_string(i);
        };
        for (const std::size_t i : result.HighWinners) append(i);
        // With no low winners the word "low" is left out too, rather than standing without
        // indexes.
        if (!result.LowWinners.empty()) {
          text += " low";
          for (const std::size_t i : result.LowWinners) append(i);
        }
        return text + ">";
      });

  // The parameters are plain handles, so pybind11 lets any object through and the type checks are
  // those made inside showdown().
  module.def("showdown", &showdown, py::arg("game"), py::arg("board"), py::arg("hands"),
             "The showdown of 'holdem', 'omaha' or 'omaha-hilo' on a board between the hands "
             "given, each a text or a sequence of cards.");
}

}  // namespace cardwright::python
