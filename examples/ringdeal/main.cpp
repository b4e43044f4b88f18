#include <cardwright/deck.hpp>

#include <cstdio>

int main() {
  auto deck = cardwright::NewDeck();
  std::printf("deck before shuffling: %s\n", deck->FormatForTerminal().c_str());
  return 0;
}
