// The bracket itself: every seat of a "4 vs 4" (P = 4, 14 seats) or "8 vs 8"
// (P = 8, 30 seats) bracket, built at once, with the connector art between
// the columns and the centre piece between the two final seats. Seats are
// named by their column and their index in it joined by "_".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Container.h"
#include "screens/lobby/tournament/GpuTourPlayer.h"

namespace screens::lobby::tournament {

class PlayersClip : public platform::gpu::Container {
public:
    static constexpr float CELL = 85;

    explicit PlayersClip(int playersCnt);

    static std::string seatName(std::size_t column, std::size_t index);
    // The number of columns of a bracket with that many seats per side.
    static std::size_t columnsFor(int playersCnt);

    GpuTourPlayer* getPlayer(const std::string& name) const;
    int playersCnt() const { return playersCnt_; }
    std::size_t numSeats() const { return players_.size(); }
    std::size_t numConnectors() const { return connectors_; }
    void destroy();

private:
    void build();

    int playersCnt_;
    float lastX_;
    std::size_t connectors_ = 0;
    std::map<std::string, std::shared_ptr<GpuTourPlayer>> players_;
};

}  // namespace screens::lobby::tournament
