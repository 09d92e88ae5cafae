// Text between the program's UTF-16 strings and Qt's, at the Qt boundary.
#pragma once

#include <QString>

#include <string>
#include <string_view>

inline QString Q(std::u16string_view s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

inline std::u16string U(const QString& s) { return s.toStdU16String(); }
