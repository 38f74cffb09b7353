#include "ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace calc::test {

QString ImagePath(const QString& name) {
  return QDir(QStringLiteral(MORAVINT_IMAGES_DIR)).filePath(name);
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

quint32 LittleEndianField(const QByteArray& bytes, qsizetype offset,
                          int width) {
  quint32 value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = value << 8 | static_cast<quint8>(bytes.at(offset + i));
  }
  return value;
}

QImage ReadArgb(const QString& path) {
  QImageReader reader(path);
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

bool SamePixel(QRgb a, QRgb b) {
  return a == b || (qAlpha(a) == 0 && qAlpha(b) == 0);
}

}  // namespace calc::test
