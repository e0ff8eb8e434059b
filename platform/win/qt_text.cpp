/*
 * Carries texts between single-byte strings and Qt's UTF-16 by way of the encoding functions, and
 * paths by way of QFile's name coding.
 */
#include "platform/win/qt_text.h"

#include "platform/text/encoding.h"

#include <QByteArray>
#include <QFile>

QString QStringFromAnsi(std::string_view ansi) {
  return QString::fromStdU16String(Utf16FromAnsi(ansi));
}

std::string AnsiFromQString(const QString& text) { return AnsiFromUtf16(text.toStdU16String()); }

// The text must survive the trip to single bytes and back unchanged.
bool AnsiHolds(const QString& text) { return QStringFromAnsi(AnsiFromQString(text)) == text; }

QString QStringFromPath(std::string_view path) {
  // The length is passed because a view need not end in a zero.
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
  return QStringFromAnsi(left).compare(QStringFromAnsi(right), Qt::CaseInsensitive) == 0;
}
