// The lobby and the match screens: their rows of the art table.
#include "ArtTable.h"

namespace assetgen {

std::vector<ArtEntry> lobbyArt() {
    return {
    };
}

}  // namespace assetgen
