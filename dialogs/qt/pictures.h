// Artwork of our own that templates name in picture controls, drawn for Qt
// from its description (dialogs/pictures.h).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string_view>

#include "dialogs/picture_names.h"

namespace colvane {

// The picture `name` drawn to fill `size`; a null pixmap for an unknown name.
QPixmap Picture(std::string_view name, QSize size);

// The application icon at the sizes window managers ask for.
QIcon AppIcon();

}  // namespace colvane
