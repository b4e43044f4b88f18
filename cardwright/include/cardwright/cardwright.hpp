// The whole cardwright library: cards, decks, poker-hand evaluation and the showdown.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/deck.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/pokerhand.hpp>
#include <cardwright/rank.hpp>
#include <cardwright/scoring.hpp>
#include <cardwright/showdown.hpp>
#include <cardwright/suit.hpp>
#include <cardwright/version.hpp>
