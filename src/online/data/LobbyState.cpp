/*
 * Holds the lobby flag in a function-local static that starts false and is shared by the whole
 * process.
 */
#include "online/data/LobbyState.h"

namespace online::data {
namespace {

bool& completeFlag() {
    static bool complete = false;
    return complete;
}

}  // namespace

bool LobbyState::isComplete() {
    return completeFlag();
}

void LobbyState::setComplete(bool complete) {
    completeFlag() = complete;
}

}  // namespace online::data
