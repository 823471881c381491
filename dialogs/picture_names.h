// Artwork of our own that templates name in picture controls; each front
// end draws it (the Qt one in dialogs/qt/pictures.h).
#pragma once

#include <string_view>

namespace colvane {

// "red-down-arrow": a red arrow pointing down on a transparent ground.
inline constexpr std::string_view kPictureRedDownArrow = "red-down-arrow";
// "colvane": the application's icon, a sheet of rows with a joining arrow.
inline constexpr std::string_view kPictureAppIcon = "colvane";

}  // namespace colvane
