// The whole cardwright library: cards, decks and poker-hand evaluation.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/deck.hpp>
#include <cardwright/rank.hpp>
#include <cardwright/suit.hpp>
