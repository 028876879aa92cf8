#include "ui/ui_text.h"

#include "data/cp1252.h"

namespace mdc::ui {

QString from_cp1252(std::string_view cp1252) {
  // Records read beyond the end of a short file, or never written, hold zero
  // bytes: they show as nothing, not as boxes.
  if (cp1252.find('\0') == std::string_view::npos) {
    return from_utf8(data::cp1252_to_utf8(cp1252));
  }
  std::string shown(cp1252);
  std::erase(shown, '\0');
  return from_utf8(data::cp1252_to_utf8(shown));
}

std::string to_cp1252(const QString& text) {
  return data::utf8_to_cp1252(to_utf8(text));
}

QString from_utf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string to_utf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace mdc::ui
