// The whole cardwright library: cards, card sets, decks, poker-hand evaluation, the showdown,
// cards and ranges read from text, hold'em equities, and the lowball games and badugi.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/cardset.hpp>
#include <cardwright/deck.hpp>
#include <cardwright/equity.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/game.hpp>
#include <cardwright/holecards.hpp>
#include <cardwright/lowball.hpp>
#include <cardwright/omahascore.hpp>
#include <cardwright/parse.hpp>
#include <cardwright/pokerhand.hpp>
#include <cardwright/range.hpp>
#include <cardwright/rank.hpp>
#include <cardwright/scoring.hpp>
#include <cardwright/showdown.hpp>
#include <cardwright/suit.hpp>
#include <cardwright/version.hpp>
