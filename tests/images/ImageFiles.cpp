/*
 * Turns picture files and the generator's own description of them into ARGB32 pixels that tests
 * can compare. IntendedPictures runs the generator through Describe, which has it write JSON to a
 * temporary folder and decodes the pixel rows and palette from there. ReadArgb supplies the other
 * side of a comparison by decoding an image file, and FirstDifference walks both images using
 * SamePixel and PixelText. Failures surface as null images or empty containers, so callers check
 * for those before comparing.
 */
#include "ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtDebug>

namespace calc::test {

namespace {

// Eight hex digits a pixel: red, green, blue, alpha.
QImage PixelsFromRows(const QJsonArray& rows, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  // A wrong row count, row length or digit gives a null image rather than a partly filled one.
  if (rows.size() != height) return {};
  for (int y = 0; y < height; ++y) {
    const QString row = rows.at(y).toString();
    if (row.size() != width * 8) return {};
    for (int x = 0; x < width; ++x) {
      bool ok = false;
      const uint rgba = QStringView(row).mid(x * 8, 8).toUInt(&ok, 16);
      if (!ok) return {};
      // QRgb keeps alpha in the top byte, so the channels are taken apart and reordered: ff000080
      // becomes red 255, green 0, blue 0, alpha 128, stored as 0x80FF0000.
      image.setPixel(x, y,
                     qRgba(int(rgba >> 24), int(rgba >> 16 & 0xFF),
                           int(rgba >> 8 & 0xFF), int(rgba & 0xFF)));
    }
  }
  return image;
}

QMap<QString, IntendedPicture> Describe() {
  QTemporaryDir folder;
  if (PythonPath().isEmpty() || !folder.isValid()) {
    qWarning("no Python interpreter to run tools/make-images with");
    return {};
  }
  // The folder is deleted when this function returns, so the JSON has to be read before then.
  const QString file = folder.filePath("pictures.json");
  QProcess generator;
  generator.setProcessChannelMode(QProcess::ForwardedChannels);
  generator.start(PythonPath(), {GeneratorPath(), "--describe", file});
  // The wait, at most two minutes, also fails when the process could not start.
  if (!generator.waitForFinished(120000) ||
      generator.exitStatus() != QProcess::NormalExit ||
      generator.exitCode() != 0) {
    qWarning("tools/make-images --describe failed");
    return {};
  }
  const QJsonObject all = QJsonDocument::fromJson(ReadBytes(file)).object();
  QMap<QString, IntendedPicture> pictures;
  for (auto it = all.begin(); it != all.end(); ++it) {
    const QJsonObject picture = it.value().toObject();
    IntendedPicture intended;
    intended.pixels = PixelsFromRows(picture.value("rows").toArray(),
                                     picture.value("width").toInt(),
                                     picture.value("height").toInt());
    for (const QJsonValue colour : picture.value("palette").toArray()) {
      // Adds full alpha so entries equal decoded opaque pixels: 00ffff becomes 0xFF00FFFF.
      intended.palette.append(0xFF000000u |
                              colour.toString().toUInt(nullptr, 16));
    }
    pictures.insert(it.key(), intended);
  }
  return pictures;
}

}  // namespace

QString ImagePath(const QString& name) {
  // The environment variable wins over the compiled-in folder; set but empty counts as unset.
  QString folder = qEnvironmentVariable("MORAVINT_IMAGES_DIR");
  if (folder.isEmpty()) folder = QStringLiteral(MORAVINT_IMAGES_DIR);
  return QDir(folder).filePath(name);
}

QString GeneratorPath() { return QStringLiteral(MORAVINT_IMAGE_GENERATOR); }

QString PythonPath() { return QStringLiteral(MORAVINT_PYTHON); }

QStringList GeneratedImageNames() {
  return {"calculator.ico", "icon-32.png",  "icon-48.png", "icon-64.png",
          "icon-128.png",   "icon-256.png", "icon.svg",    "logo.bmp"};
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QImage ReadArgb(const QString& path) {
  QImageReader reader(path);
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

bool SamePixel(QRgb a, QRgb b) {
  return a == b || (qAlpha(a) == 0 && qAlpha(b) == 0);
}

QMap<QString, IntendedPicture> IntendedPictures() {
  // Initialised on the first call, and an empty result from a failed run is kept too, with no
  // retry.
  static const QMap<QString, IntendedPicture> pictures = Describe();
  return pictures;
}

QString FirstDifference(const QImage& seen, const QImage& intended) {
  // Must come first, since the loops below take their bounds from one image only. Two null images
  // pass as equal.
  if (seen.size() != intended.size()) {
    return QStringLiteral("%1 x %2 pixels, drawn %3 x %4")
        .arg(seen.width())
        .arg(seen.height())
        .arg(intended.width())
        .arg(intended.height());
  }
  const QImage a = seen.convertToFormat(QImage::Format_ARGB32);
  const QImage b = intended.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (SamePixel(a.pixel(x, y), b.pixel(x, y))) continue;
      return QStringLiteral("at %1,%2: %3, drawn %4")
          .arg(x)
          .arg(y)
          .arg(PixelText(a.pixel(x, y)), PixelText(b.pixel(x, y)));
    }
  }
  return {};
}

QString PixelText(QRgb pixel) {
  // Moves alpha from the top byte to the bottom: 0x8000FFFF prints as #00ffff80, zero-padded to
  // eight digits.
  return QStringLiteral("#%1").arg(
      (pixel & RGB_MASK) << 8 | uint(qAlpha(pixel)), 8, 16, QLatin1Char('0'));
}

}  // namespace calc::test
