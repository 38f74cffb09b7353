// Writes pictures as C++ source: each one's size and its pixels as 32-bit
// ARGB words, so that the program shows them without reading an image file
// at run time. Reading one would have Qt's image reader load its format
// plugins to ask each whether it knows the file, before the window can show.
//
//   embed-pictures OUTPUT.cpp NAME=PICTURE...
//
// Each NAME becomes a `calc::PicturePixels`
// (window/controls/PicturePixels.h) of that name, holding the picture as Qt
// reads it from the file.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QString>
#include <QTextStream>
#include <cstdio>

namespace {

bool WritePicture(QTextStream& out, const QString& name, const QString& path) {
  QImageReader reader(path);
  QImage picture = reader.read();
  if (picture.isNull()) {
    std::fprintf(stderr, "embed-pictures: cannot read %s: %s\n",
                 qPrintable(path), qPrintable(reader.errorString()));
    return false;
  }
  const bool transparent = picture.hasAlphaChannel();
  picture = picture.convertToFormat(transparent ? QImage::Format_ARGB32
                                                : QImage::Format_RGB32);
  out << "namespace {\nconst std::uint32_t " << name << "Words[] = {";
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if ((y * picture.width() + x) % 8 == 0) out << "\n   ";
      out << " 0x" << QString::number(line[x], 16).rightJustified(8, u'0')
          << ',';
    }
  }
  out << "\n};\n}  // namespace\n"
      << "extern const PicturePixels " << name << "{" << picture.width() << ", "
      << picture.height() << ", " << (transparent ? "true" : "false") << ", "
      << name << "Words};\n\n";
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The image format plugins are found through the application's paths.
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: embed-pictures OUTPUT.cpp NAME=PICTURE...\n");
    return 2;
  }
  QSaveFile file(arguments[1]);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    std::fprintf(stderr, "embed-pictures: cannot write %s\n",
                 qPrintable(arguments[1]));
    return 1;
  }
  QTextStream out(&file);
  out << "// Written by tools/embed-pictures from the picture files; not to "
         "be edited.\n"
      << "#include <cstdint>\n\n#include "
         "\"window/controls/PicturePixels.h\"\n\n"
      << "namespace calc {\n\n";
  for (qsizetype i = 2; i < arguments.size(); ++i) {
    const qsizetype equals = arguments[i].indexOf(u'=');
    if (equals <= 0 || !WritePicture(out, arguments[i].left(equals),
                                     arguments[i].mid(equals + 1))) {
      return 1;
    }
  }
  out << "}  // namespace calc\n";
  out.flush();
  return file.commit() ? 0 : 1;
}
