// The whole cardwright library: cards, card sets, decks and poker-hand evaluation.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/cardset.hpp>
#include <cardwright/deck.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/pokerhand.hpp>
#include <cardwright/rank.hpp>
#include <cardwright/scoring.hpp>
#include <cardwright/suit.hpp>
#include <cardwright/version.hpp>
