// The second client of the game screen's end-to-end tests, from the shared
// test support.
#pragma once

#include "support/ScriptedPlayer.h"

namespace gamee2e {

using test_support::ScriptedPlayer;

}  // namespace gamee2e
