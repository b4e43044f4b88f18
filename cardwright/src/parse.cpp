#include <cardwright/parse.hpp>

#include <array>
#include <cstdint>

#include "text_reader.hpp"

namespace cardwright {
namespace {

// The position of the next card of a list that ParseCards read whole, after the card that ends
// at `end`: past blanks and a comma.
std::size_t nextCardAfter(std::string_view text, std::size_t end) noexcept {
  const std::size_t pos = internal::skipBlanks(text, end);
  return pos != text.size() && text[pos] == ',' ? internal::skipBlanks(text, pos + 1) : pos;
}

}  // namespace

std::expected<Card, ParseError> ParseCard(std::string_view text) {
  const std::size_t start = internal::skipBlanks(text, 0);
  if (start == text.size()) return std::unexpected(ParseError{ParseErrc::EmptyInput, text, 0});
  const internal::CardRead card = internal::tryReadCard(text, start);
  if (card.index == internal::kNoCard) return std::unexpected(internal::cardErrorAt(text, start));
  const std::size_t rest = internal::skipBlanks(text, card.end);
  if (rest != text.size()) return std::unexpected(internal::unexpectedTextAt(text, rest));
  return internal::cardAt(card.index);
}

std::expected<Cards, ParseError> ParseCards(std::string_view text) {
  // A list without repeats holds at most the 52 standard cards, so it is gathered on the stack
  // and copied once into the result.
  std::array<Card, internal::kStandardCards> cards;
  std::array<std::size_t, internal::kStandardCards> firstOffset{};
  std::uint64_t seen = 0;
  std::size_t count = 0;

  std::size_t pos = internal::skipBlanks(text, 0);
  while (pos != text.size()) {
    if (text[pos] == ',') return std::unexpected(ParseError{ParseErrc::EmptyEntry, text, pos});
    const internal::CardRead card = internal::tryReadCard(text, pos);
    if (card.index == internal::kNoCard) return std::unexpected(internal::cardErrorAt(text, pos));
    const std::uint64_t bit = std::uint64_t{1} << card.index;
    if ((seen & bit) != 0) {
      return std::unexpected(
          ParseError::Repeated(internal::cardAt(card.index), pos, firstOffset[card.index]));
    }
    seen |= bit;
    firstOffset[card.index] = pos;
    cards[count++] = internal::cardAt(card.index);

    // Between cards: nothing, blanks, one comma, or both; a comma needs a card after it.
    pos = internal::skipBlanks(text, card.end);
    if (pos != text.size() && text[pos] == ',') {
      pos = internal::skipBlanks(text, pos + 1);
      if (pos == text.size()) {
        return std::unexpected(ParseError{ParseErrc::EmptyEntry, text, pos});
      }
    }
  }
  return Cards{cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::expected<HoleCards, ParseError> ParseHoleCards(std::string_view text) {
  const auto cards = ParseCards(text);
  if (!cards) return std::unexpected(cards.error());
  if (cards->size() == 2) {
    // Two different standard cards: ParseCards reads no other card and none twice.
    return HoleCards::Of((*cards)[0], (*cards)[1]).value();
  }
  if (cards->empty()) return std::unexpected(ParseError{ParseErrc::EmptyInput, text, 0});
  // The list is well formed, so its cards are read again without checks, for the offsets.
  const internal::CardRead first = internal::tryReadCard(text, internal::skipBlanks(text, 0));
  if (cards->size() == 1) {
    return std::unexpected(ParseError{ParseErrc::MissingCard, text, first.end});
  }
  const internal::CardRead second = internal::tryReadCard(text, nextCardAfter(text, first.end));
  const std::size_t thirdAt = nextCardAfter(text, second.end);
  const internal::CardRead third = internal::tryReadCard(text, thirdAt);
  return std::unexpected(ParseError{ParseErrc::ExtraCard, text, thirdAt, third.end - thirdAt});
}

}  // namespace cardwright
