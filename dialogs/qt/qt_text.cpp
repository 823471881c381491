/*
 * Converts between CP932 bytes and QString through UTF-16, reading the char16_t buffer as QChar
 * units; FromQString passes on the optional result of cp932::FromUtf16.
 */
#include "dialogs/qt/qt_text.h"

#include "platform/text/cp932.h"

namespace colvane {

QString ToQString(std::string_view cp932) {
  const std::u16string utf16 = cp932::ToUtf16(cp932);
  return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

std::optional<std::string> FromQString(const QString& text) {
  return cp932::FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

}  // namespace colvane
