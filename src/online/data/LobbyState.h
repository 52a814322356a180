// Whether the lobby has been built in this login: set by the first saloon
// join, cleared by a logout, the account switch and the recovery after a lost
// connection. The lobby view owns this flag once it exists; until then it
// lives here so the join and the reconnection agree on one value.
#pragma once

namespace online::data {

class LobbyState {
public:
    LobbyState() = delete;
    static bool isComplete();
    static void setComplete(bool complete);
};

}  // namespace online::data
