// The conversions at the module's edge and the raising of the package's exceptions.
#include "binding.hpp"

#include <array>
#include <utility>

namespace cardwright::python {

namespace {

// The kind of each parse error, as ParseError.kind names it.
const char* kindOf(ParseErrc errc) {
  switch (errc) {
    case ParseErrc::EmptyInput: return "empty_input";
    case ParseErrc::UnknownRank: return "unknown_rank";
    case ParseErrc::UnknownSuit: return "unknown_suit";
    case ParseErrc::MissingSuit: return "missing_suit";
    case ParseErrc::RepeatedCard: return "repeated_card";
    case ParseErrc::EmptyEntry: return "empty_entry";
    case ParseErrc::UnexpectedText: return "unexpected_text";
    case ParseErrc::InvalidUtf8: return "invalid_utf8";
    case ParseErrc::ControlCharacter: return "control_character";
    case ParseErrc::UnsupportedEscape: return "unsupported_escape";
    case ParseErrc::UnknownToken: return "unknown_token";
    case ParseErrc::IncompleteEntry: return "incomplete_entry";
    case ParseErrc::SpanTopRanksDiffer: return "span_top_ranks_differ";
    case ParseErrc::SpanKindsDiffer: return "span_kinds_differ";
    case ParseErrc::MissingCard: return "missing_card";
    case ParseErrc::ExtraCard: return "extra_card";
  }
  return "unknown";
}

// The kind of each evaluation error, as EvaluationError.kind names it.
const char* kindOf(Error error) {
  switch (error) {
    case Error::HandNotFiveCards: return "hand_not_five_cards";
    case Error::HandHasDuplicates: return "hand_has_duplicates";
    case Error::DuplicateCard: return "duplicate_card";
    case Error::TooFewCards: return "too_few_cards";
    case Error::NotAStandardCard: return "not_a_standard_card";
    case Error::RepeatedCard: return "repeated_card";
  }
  return "unknown";
}

constexpr std::array<std::pair<const char*, Game>, 3> kGames{{
    {"holdem", Game::Holdem},
    {"omaha", Game::Omaha},
    {"omaha-hilo", Game::OmahaHiLo},
}};

// The type's name, for a TypeError's text.
std::string typeName(py::handle value) {
  return py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>();
}

// The class Card, registered by bindCards before any conversion runs.
PyTypeObject* cardType() {
  static PyTypeObject* const type =
      reinterpret_cast<PyTypeObject*>(py::type::handle_of<Card>().ptr());
  return type;
}

// The card of an object of the class Card or of a subclass, read without pybind11's look-up of
// the C++ type, which hashes the type's name and was most of the time taken to evaluate five
// Card objects. pybind11 keeps such an object's value pointer first in its simple layout (used
// for every class without several bound bases); nullptr for anything else, which the general
// conversion then reads. An object made by Card.__new__ without __init__ holds no card:
// TypeError, where pybind11's conversion would read the memory of a card never made.
const Card* cardObject(py::handle value) {
  if (!PyObject_TypeCheck(value.ptr(), cardType())) return nullptr;
  const auto* instance = reinterpret_cast<const py::detail::instance*>(value.ptr());
  if (!instance->simple_layout) return nullptr;
  if (!instance->simple_holder_constructed) {
    throw py::type_error("a Card whose __init__ has not run holds no card");
  }
  return static_cast<const Card*>(instance->simple_value_holder[0]);
}

}  // namespace

void raiseParseError(const ParseError& error) {
  raise("ParseError", error.message(), kindOf(error.errc()), error.Offset(),
        std::string{error.Found()});
}

void raiseEvaluationError(std::error_code error) {
  const char* kind =
      error.category() == ErrorCategory() ? kindOf(static_cast<Error>(error.value())) : "unknown";
  raise("EvaluationError", error.message(), kind);
}

Card cardFrom(py::handle value, const char* what) {
  if (const Card* card = cardObject(value)) return *card;
  // One look-up of the type, where isinstance and a cast would each make one.
  py::detail::make_caster<Card> card;
  if (card.load(value, false)) return py::detail::cast_op<Card&>(card);
  if (py::isinstance<py::str>(value)) {
    const auto parsed = ParseCard(value.cast<std::string>());
    if (!parsed) raiseParseError(parsed.error());
    return *parsed;
  }
  throw py::type_error(std::string{what} + " must be a Card or a str, not " + typeName(value));
}

Cards cardsFrom(py::handle value, const char* what) {
  if (py::isinstance<py::str>(value)) {
    const auto cards = ParseCards(value.cast<std::string>());
    if (!cards) raiseParseError(cards.error());
    return *cards;
  }
  std::vector<Card> cards;
  // A list or a tuple is read in place, without an iterator.
  if (PyList_Check(value.ptr()) || PyTuple_Check(value.ptr())) {
    const auto items = py::reinterpret_borrow<py::sequence>(value);
    const auto count = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(items.ptr()));
    cards.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const py::handle item{PySequence_Fast_GET_ITEM(items.ptr(), static_cast<py::ssize_t>(i))};
      cards.push_back(cardFrom(item, "each card"));
    }
    return Cards{std::move(cards)};
  }
  if (PyObject_TypeCheck(value.ptr(), cardType()) || py::isinstance<py::bytes>(value) ||
      !py::isinstance<py::iterable>(value)) {
    throw py::type_error(std::string{what} + " must be a str or a sequence of cards, not " +
                         typeName(value));
  }
  for (const py::handle item : value) cards.push_back(cardFrom(item, "each card"));
  return Cards{std::move(cards)};
}

py::list listOf(const Cards& cards) {
  py::list list;
  for (const Card& card : cards) list.append(py::cast(card));
  return list;
}

Game gameFrom(py::handle name, const char* errorName, const char* kind) {
  if (!py::isinstance<py::str>(name)) {
    throw py::type_error("game must be a str, not " + typeName(name));
  }
  const auto text = name.cast<std::string>();
  for (const auto& [gameText, game] : kGames) {
    if (text == gameText) return game;
  }
  raise(errorName,
        py::repr(name).cast<std::string>() + " is not one of holdem, omaha and omaha-hilo", kind);
}

const char* gameName(Game game) {
  for (const auto& [gameText, value] : kGames) {
    if (value == game) return gameText;
  }
  return "unknown";
}

std::string asciiOf(Card card) {
  std::string text = card.Rank.Symbol();
  if (card.Suit == SPADE) {
    text += 's';
  } else if (card.Suit == HEART) {
    text += 'h';
  } else if (card.Suit == DIAMOND) {
    text += 'd';
  } else {
    text += 'c';
  }
  return text;
}

}  // namespace cardwright::python
