// Artwork of our own that templates name in picture controls; its shapes
// are described in dialogs/pictures.h, which each front end draws.
#pragma once

#include <string_view>

namespace colvane {

// "red-down-arrow": a red arrow pointing down on a transparent ground.
inline constexpr std::string_view kPictureRedDownArrow = "red-down-arrow";
// "colvane": the application's icon, a sheet of rows with a joining arrow.
inline constexpr std::string_view kPictureAppIcon = "colvane";

}  // namespace colvane
