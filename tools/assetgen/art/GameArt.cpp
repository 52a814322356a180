// The card table and the game screen: their rows of the art table.
#include "ArtTable.h"

namespace assetgen {

std::vector<ArtEntry> gameArt() {
    return {
    };
}

}  // namespace assetgen
