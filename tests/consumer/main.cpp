/*
 * Deals five cards from a deck shuffled with a fixed seed and prints the poker hand they make, or
 * exits with 1 if PokerHand gives none.
 */
#include <cardwright/cardwright.hpp>

#include <cstdio>

int main() {
  auto deck = cardwright::NewDeck();
  deck->ShuffleDeterministically(1338);
  const auto hand = deck->Deal(5).PokerHand();
  if (!hand) return 1;
  std::printf("cardwright %s: %s, %s\n", CARDWRIGHT_VERSION_STRING, hand->Hand.String().c_str(),
              hand->Description().c_str());
  return 0;
}
