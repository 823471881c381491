// Where CP932 byte text meets the screen. Every QString that shows model
// data is made here, and every text typed on the screen comes back here.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace colvane {

QString ToQString(std::string_view cp932);

// nullopt when the text has a character without a CP932 form: such text is
// refused, never stored with a stand-in character.
std::optional<std::string> FromQString(const QString& text);

// A literal of the system (UTF-8 in the source) for the screen.
inline QString Lit(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace colvane
