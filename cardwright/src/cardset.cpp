/*
 * Converts a card list into a set of one bit per card, refusing unsuitable lists, and back into a
 * list, from which both text forms are built.
 */
#include <cardwright/cardset.hpp>
#include <cardwright/errors.hpp>

#include <ostream>
#include <vector>

namespace cardwright {

std::expected<CardSet, std::error_code> CardSet::FromCards(const Cards& cards) {
  std::uint64_t bits = 0;
  bool outside = false;
  bool repeated = false;
  for (const Card& card : cards) {
    const std::optional<int> bit = BitOf(card);
    if (!bit) {
      outside = true;
      continue;
    }
    const std::uint64_t mark = std::uint64_t{1} << *bit;
    // Tested before the mark is merged, or every card would look repeated; a second ace of spades
    // finds bit 12 already set.
    repeated |= (bits & mark) != 0;
    bits |= mark;
  }
  // Both checks see the whole list, so the error does not depend on where the cards stand.
  if (outside) return std::unexpected{make_error_code(Error::NotAStandardCard)};
  if (repeated) return std::unexpected{make_error_code(Error::RepeatedCard)};
  return CardSet{bits};
}

// The bits keep no list order, so the cards come out in the set's iteration order.
Cards CardSet::ToCards() const {
  std::vector<Card> cards;
  cards.reserve(size());
  for (const Card card : *this) cards.push_back(card);
  return Cards{std::move(cards)};
}

std::string CardSet::String() const { return ToCards().String(); }

std::ostream& operator<<(std::ostream& out, CardSet cards) {
  return out << '{' << cards.String() << '}';
}

}  // namespace cardwright
