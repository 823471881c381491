// Pixels of a drawn picture whose colour its art (dialogs/pictures.h)
// decides beyond doubt: well inside a filled outline, or well away from
// every shape. Each front end's drawing is held to the same probes, so the
// pictures have the same shape wherever they are shown.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "dialogs/pictures.h"

namespace colvane::test {

struct PictureProbe {
  int x;
  int y;
  // The fill of the topmost outline holding the pixel; none: the ground
  // the picture is drawn on shows.
  std::optional<PictureColor> color;
};

// The pixels of a `width` × `height` box, drawn with the picture `name`,
// whose centres lie farther than two pixels (and half a pen) from every
// edge and line of the art. Empty for a name without art.
std::vector<PictureProbe> PictureProbes(std::string_view name, int width, int height);

}  // namespace colvane::test
