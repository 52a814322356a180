// The shops, the result screens and the boards: their rows of the art table.
#include "ArtTable.h"

namespace assetgen {

std::vector<ArtEntry> shopArt() {
    return {
    };
}

}  // namespace assetgen
