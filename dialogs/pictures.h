// Artwork of our own that templates name in picture controls.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string_view>

namespace colvane {

// "red-down-arrow": a red arrow pointing down on a transparent ground.
inline constexpr std::string_view kPictureRedDownArrow = "red-down-arrow";
// "colvane": the application's icon, a sheet of rows with a joining arrow.
inline constexpr std::string_view kPictureAppIcon = "colvane";

// The picture `name` drawn to fill `size`; a null pixmap for an unknown name.
QPixmap Picture(std::string_view name, QSize size);

// The application icon at the sizes window managers ask for.
QIcon AppIcon();

}  // namespace colvane
