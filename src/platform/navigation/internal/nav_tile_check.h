#pragma once
// Checks a navigation tile's data before the library is given it: the library trusts the counts
// in the tile's header and the indices in its polygons, so a tile with a valid checksum but forged
// counts would make it read past the data.

#include <span>

#include "platform/log/result.h"

namespace tiptoe {

// Fine when the tile is consistent: its header's magic and version, every count against the
// data's size, and every index inside the array it points into; else what is wrong.
Status CheckNavTile(std::span<const unsigned char> tile);

}  // namespace tiptoe
