#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// Where the committed pictures and their generator live, what the generator
// means each picture to show, and how decoded pixels compare with that.
namespace calc::test {

// A file of window/images, or of the folder MORAVINT_IMAGES_DIR names (to
// check a copy, for example one with a fault planted in it).
QString ImagePath(const QString& name);
QString GeneratorPath();
// Empty when the build found no Python interpreter.
QString PythonPath();

// Every file the generator writes, in the order it writes them.
QStringList GeneratedImageNames();

// The whole file, or an empty array when it cannot be read.
QByteArray ReadBytes(const QString& path);

// The image as 32-bit ARGB, so that pixels compare as plain numbers.
QImage ReadArgb(const QString& path);

// Fully transparent pixels are equal whatever colour they carry.
bool SamePixel(QRgb a, QRgb b);

// A picture as tools/make-images --describe tells it: drawn, never encoded
// into a file or decoded from one.
struct IntendedPicture {
  QImage pixels;          // ARGB32, transparent pixels 0
  QVector<QRgb> palette;  // the icon's colours in order; empty elsewhere
};

// Every picture the generator describes, by file name; empty (with a
// warning) when the generator cannot be run. Runs it once per process.
QMap<QString, IntendedPicture> IntendedPictures();

// Where `seen` first differs from `intended`, as a message for a failing
// check; empty when they show the same pixels.
QString FirstDifference(const QImage& seen, const QImage& intended);

// "#rrggbbaa", as a message shows a pixel.
QString PixelText(QRgb pixel);

}  // namespace calc::test
