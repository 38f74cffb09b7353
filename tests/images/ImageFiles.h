#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Where the committed pictures and their generator live, and small readers
// for the raw bytes of the files.
namespace calc::test {

QString ImagePath(const QString& name);
QString GeneratorPath();
// Empty when the build found no Python interpreter.
QString PythonPath();

// Every file the generator writes, in the order it writes them.
QStringList GeneratedImageNames();

// The whole file, or an empty array when it cannot be read.
QByteArray ReadBytes(const QString& path);

// An unsigned little-endian field of `width` bytes (1, 2 or 4).
quint32 LittleEndianField(const QByteArray& bytes, qsizetype offset, int width);

// The image as 32-bit ARGB, so that pixels compare as plain numbers.
QImage ReadArgb(const QString& path);

// Fully transparent pixels are equal whatever colour they carry.
bool SamePixel(QRgb a, QRgb b);

}  // namespace calc::test
