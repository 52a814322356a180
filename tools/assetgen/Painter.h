// Paints one frame of one table entry.
#pragma once

#include "ArtTable.h"
#include "Canvas.h"

namespace assetgen {

void paint(const ArtEntry& entry, int frame, Canvas& canvas);

}  // namespace assetgen
