// Cards, their evaluation, and hand ranges: the classes Card, Hand and Range and the functions
// over them.
#include "binding.hpp"

#include <pybind11/operators.h>

#include <optional>
#include <string>

namespace cardwright::python {

namespace {

// A standard card's index, 4 × (rank score − 2) + suit with ♣ 0, ♦ 1, ♥ 2, ♠ 3: the order of
// the library's combos, which Card objects compare by.
std::size_t indexOf(const Card& card) { return HoleCards::CardIndex(card); }

// Both the constructor and unpickling come through here, so a restored card passes the same type
// check and parse as one typed by a caller. The parameter is a plain handle, which lets this
// function word the TypeError itself: Card(5) ends in "not int".
Card cardOfText(py::handle text) {
  if (!py::isinstance<py::str>(text)) {
    throw py::type_error("Card() takes a str such as 'As', not " +
                         py::str(py::type::handle_of(text).attr("__name__")).cast<std::string>());
  }
  const auto card = ParseCard(text.cast<std::string>());
  // raiseParseError never returns, so the dereference below is reached only when a card was
  // parsed.
  if (!card) raiseParseError(card.error());
  return *card;
}

// Turns the library's error value into a Python EvaluationError. It does not count the cards
// itself: evaluate passes on whatever it was given, and a wrong number comes back as the error of
// PokerHand().
PokerHand handOf(const Cards& cards) {
  const auto hand = cards.PokerHand();
  if (!hand) raiseEvaluationError(hand.error());
  return *hand;
}

// The space goes in before each card but the first, so two cards give "As Kd" and no cards give an
// empty text. Hand's repr and hash both use this form, so changing it changes the hashes too.
std::string spacedAscii(const Cards& cards) {
  std::string text;
  for (const Card& card : cards) {
    if (!text.empty()) text += ' ';
    text += asciiOf(card);
  }
  return text;
}

// Needs the class Card registered by the time it runs, as both members become Card objects in the
// tuple.
py::tuple tupleOf(const HoleCards& combo) { return py::make_tuple(combo.High, combo.Low); }

// The combo of a text of two cards or of a sequence of two cards; nullopt for two equal cards.
std::optional<HoleCards> comboFrom(py::handle value) {
  // A text is parsed as one combo, so its errors are those of ParseHoleCards; only other values
  // take the general path through cardsFrom.
  if (py::isinstance<py::str>(value)) {
    const auto combo = ParseHoleCards(value.cast<std::string>());
    if (!combo) raiseParseError(combo.error());
    return *combo;
  }
  const Cards cards = cardsFrom(value, "a combo");
  // cardsFrom accepts a sequence of any length, so the count must be checked before cards[0] and
  // cards[1] are read.
  if (cards.size() != 2) {
    throw py::value_error("a combo is two cards, not " + std::to_string(cards.size()));
  }
  return HoleCards::Of(cards[0], cards[1]);
}

HandRange rangeOf(const std::string& text) {
  const auto range = ParseRange(text);
  if (!range) raiseParseError(range.error());
  return *range;
}

}  // namespace

void bindCards(py::module_& module) {
  // Hash and the four order comparisons all use the index, so sorting follows it and equal cards
  // hash alike. Pickling stores the two-character text, not the index, and reads it back through
  // cardOfText.
  py::class_<Card>(module, "Card",
                   "A playing card, one of the 52: Card('As'), Card('10h'), Card('K♦').")
      .def(py::init(&cardOfText), py::arg("text"))
      .def_static(
          "from_index",
          [](std::size_t index) {
            // CardAt gives no card for an index past 51, which becomes a ValueError. A negative
            // Python int does not reach this line, since pybind11 refuses to convert it to
            // std::size_t and raises TypeError. Index 34 is 4 × 8 + 2, the ten of hearts.
            const auto card = HoleCards::CardAt(index);
            if (!card)
              throw py::value_error("a card index runs from 0 to 51, not " + std::to_string(index));
            return *card;
          },
          py::arg("index"),
          "The card of an index from 0 (2♣) to 51 (A♠): 4 × (rank − 2) + suit, ♣ 0, ♦ 1, ♥ 2, ♠ 3.")
      .def_property_readonly(
          "rank", [](const Card& card) { return card.Rank.Symbol(); },
          "The rank's symbol: '2' to '9', 'T', 'J', 'Q', 'K' or 'A'.")
      .def_property_readonly(
          "suit", [](const Card& card) { return asciiOf(card).substr(1); },
          "The suit's letter: 's', 'h', 'd' or 'c'.")
      .def_property_readonly("index", &indexOf,
                             "The card's index, 0 (2♣) to 51 (A♠), the order cards compare in.")
      .def("__str__", &Card::String)
      .def("__repr__", [](const Card& card) { return "Card('" + asciiOf(card) + "')"; })
      .def("__hash__", &indexOf)
      .def(py::self == py::self)
      .def(py::self != py::self)
      .def(
          "__lt__", [](const Card& a, const Card& b) { return indexOf(a) < indexOf(b); },
          py::is_operator())
      .def(
          "__le__", [](const Card& a, const Card& b) { return indexOf(a) <= indexOf(b); },
          py::is_operator())
      .def(
          "__gt__", [](const Card& a, const Card& b) { return indexOf(a) > indexOf(b); },
          py::is_operator())
      .def(
          "__ge__", [](const Card& a, const Card& b) { return indexOf(a) >= indexOf(b); },
          py::is_operator())
      .def(py::pickle([](const Card& card) { return py::make_tuple(asciiOf(card)); },
                      [](const py::tuple& state) { return cardOfText(state[0]); }));

  // No constructor is bound, so Python code cannot make a Hand directly; it gets one from evaluate
  // or best_five.
  py::class_<PokerHand>(module, "Hand", "An evaluated five-card hand.")
      .def_property_readonly(
          "score", [](const PokerHand& hand) { return hand.Score.Value(); },
          "The strength as an integer: a higher score is a stronger hand.")
      .def_property_readonly(
          "category", [](const PokerHand& hand) { return Name(hand.Type); },
          "The category: 'HighCard', 'Pair', … 'StraightFlush', 'RoyalFlush'.")
      .def_property_readonly(
          "cards", [](const PokerHand& hand) { return listOf(hand.Hand); },
          "The five cards, in the order they were given.")
      .def("description", &PokerHand::Description,
           "The hand in words: 'a pair of queens with an ace, a nine, and a four'.")
      .def("__str__", &PokerHand::String)
      .def("__repr__",
           [](const PokerHand& hand) {
             return "<Hand " + Name(hand.Type) + " " + std::to_string(hand.Score.Value()) + ": " +
                    spacedAscii(hand.Hand) + ">";
           })
      .def(py::self == py::self)
      .def(py::self != py::self)
      .def("__hash__", [](const PokerHand& hand) {
        // The cards enter the hash in the order held, so the score alone does not decide it.
        // Python requires equal objects to have equal hashes, so a change to what equality
        // compares must be matched here.
        return py::hash(py::make_tuple(hand.Score.Value(), spacedAscii(hand.Hand)));
      });

  module.def(
      "parse_cards",
      [](py::handle text) {
        // cardsFrom would also take a sequence of cards, so this check is what limits the function
        // to text.
        if (!py::isinstance<py::str>(text)) {
          throw py::type_error("parse_cards() takes a str");
        }
        return listOf(cardsFrom(text, "text"));
      },
      py::arg("text"), "The cards of a text such as 'As Kd, 10h' or 'A♠K♦', in their order.");
  module.def(
      "evaluate", [](py::handle cards) { return handOf(cardsFrom(cards, "cards")); },
      py::arg("cards"), "The hand of exactly five cards, given as a text or a sequence of cards.");
  module.def(
      "best_five",
      [](py::handle cards) {
        // This step only picks the five cards; handOf then evaluates them to build the Hand that
        // is returned.
        const auto best = cardsFrom(cards, "cards").IdentifyBestFiveCardPokerHand();
        if (!best) raiseEvaluationError(best.error());
        return handOf(*best);
      },
      py::arg("cards"), "The best hand of five of five or more cards, its cards in their order.");
}

void bindRanges(py::module_& module) {
  py::class_<HandRange>(module, "Range", "A set of two-card combos: Range('QQ+, AKs').")
      .def(py::init([](const std::string& text) { return rangeOf(text); }), py::arg("text"))
      .def("__len__", &HandRange::size)
      .def("__bool__", [](const HandRange& range) { return !range.empty(); })
      .def("__iter__",
           [](const HandRange& range) {
             // The combos are copied into a list first, and the iterator holds that list. It
             // therefore stays valid after the Range object is gone.
             py::list combos;
             for (const HoleCards& combo : range) combos.append(tupleOf(combo));
             return py::iter(combos);
           })
      .def("__contains__",
           [](const HandRange& range, py::handle combo) {
             // A malformed combo raises instead of counting as absent. Two equal cards in a
             // sequence give nullopt, and so the answer False.
             const std::optional<HoleCards> cards = comboFrom(combo);
             return cards && range.contains(*cards);
           })
      .def(
          "combos",
          [](const HandRange& range) {
            py::list combos;
            for (const HoleCards& combo : range) combos.append(tupleOf(combo));
            return combos;
          },
          "The combos (higher card first) in the library's canonical order.")
      .def(
          "without",
          [](const HandRange& range, py::handle cards) {
            return range.WithoutCards(cardsFrom(cards, "cards"));
          },
          py::arg("cards"), "A new range without the combos that hold any of the cards.")
      .def("__str__", &HandRange::String)
      .def("__repr__", [](const HandRange& range) { return "Range('" + range.String() + "')"; })
      .def(py::self == py::self)
      .def(py::self != py::self)
      .def("__hash__", [](const HandRange& range) { return py::hash(py::str(range.String())); })
      .def(py::pickle([](const HandRange& range) { return py::make_tuple(range.String()); },
                      [](const py::tuple& state) {
                        const auto text = state[0].cast<std::string>();
                        // An empty text is turned into an empty range directly, without going to
                        // the parser, which has an error kind for empty input.
                        return text.empty() ? HandRange{} : rangeOf(text);
                      }));

  module.def(
      "parse_range", [](const std::string& text) { return rangeOf(text); }, py::arg("text"),
      "The range of a text such as 'QQ+, AKs, A5s-A2s' or 'random'.");
}

}  // namespace cardwright::python
