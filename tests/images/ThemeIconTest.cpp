#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "ImageFiles.h"

using calc::test::FirstDifference;
using calc::test::ImagePath;
using calc::test::IntendedPictures;
using calc::test::ReadArgb;

// The desktop icons as a desktop meets them: each PNG read by Qt's own
// reader, and all of them looked up by name through a freedesktop icon
// theme laid out as the package installs them, with Qt's icon loader.
// Either way every size must show the generator's drawing pixel for pixel.
namespace {

const QString kAppId = QStringLiteral("org.moravint.Calculator");
const int kSizes[] = {32, 48, 64, 128, 256};

// What a theme needs to be found: its index, naming each folder's size.
// The scalable folder serves every size without a PNG of its own.
QByteArray IndexTheme() {
  QByteArray folders;
  QByteArray index;
  for (const int size : kSizes) {
    const QByteArray folder =
        QByteArray::number(size) + "x" + QByteArray::number(size) + "/apps";
    folders += folder + ",";
    index += "\n[" + folder + "]\nSize=" + QByteArray::number(size) +
             "\nType=Fixed\n";
  }
  return "[Icon Theme]\nName=hicolor\nDirectories=" + folders +
         "scalable/apps\n" + index +
         "\n[scalable/apps]\nSize=128\nMinSize=1\nMaxSize=512\n"
         "Type=Scalable\n";
}

bool Install(const QString& from, const QString& to) {
  return QDir().mkpath(QFileInfo(to).path()) && QFile::copy(from, to);
}

QImage RenderSvg(const QString& path, int size) {
  QSvgRenderer renderer(path);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

void AddSizes() {
  QTest::addColumn<int>("size");
  for (const int size : kSizes) QTest::addRow("%d", size) << size;
}

QString PngName(int size) { return QStringLiteral("icon-%1.png").arg(size); }

}  // namespace

class ThemeIconTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir themes_;

 private slots:
  void initTestCase() {
    QVERIFY(themes_.isValid());
    const QDir hicolor(themes_.filePath("hicolor"));
    QVERIFY(hicolor.mkpath("."));
    QFile index(hicolor.filePath("index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    QVERIFY(index.write(IndexTheme()) > 0);
    index.close();
    for (const int size : kSizes) {
      QVERIFY(Install(
          ImagePath(PngName(size)),
          hicolor.filePath(
              QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(kAppId))));
    }
    QVERIFY(Install(ImagePath("icon.svg"),
                    hicolor.filePath("scalable/apps/" + kAppId + ".svg")));
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName("hicolor");
  }

  void pngDecodesAsDrawn_data() { AddSizes(); }

  void pngDecodesAsDrawn() {
    QFETCH(int, size);
    QImageReader reader(ImagePath(PngName(size)));
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(size, size));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY(image.hasAlphaChannel());
    const QImage drawn = IntendedPictures().value(PngName(size)).pixels;
    QVERIFY2(!drawn.isNull(), "tools/make-images --describe");
    const QString difference = FirstDifference(image, drawn);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Looked up by name, each installed size is offered and is the PNG's
  // drawing, not a scaled neighbour nor the SVG.
  void themeGivesEachSizeAsDrawn_data() { AddSizes(); }

  void themeGivesEachSizeAsDrawn() {
    QFETCH(int, size);
    QVERIFY(QIcon::hasThemeIcon(kAppId));
    const QIcon icon = QIcon::fromTheme(kAppId);
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    const QImage drawn = IntendedPictures().value(PngName(size)).pixels;
    QVERIFY2(!drawn.isNull(), "tools/make-images --describe");
    const QString difference = FirstDifference(image, drawn);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Between the PNGs' sizes and above them the theme draws the SVG, as
  // Qt's SVG renderer draws it itself. That takes Qt's SVG icon engine, a
  // plugin: libqt6svg6 holds it on Debian 12, qt6-svg-plugins on Debian 13,
  // where the test packages do not bring it (Debian 12 has no such package
  // to name); without it Qt falls back to the nearest PNG.
  void themeDrawsOtherSizesFromTheSvg_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("96") << 96;
    QTest::newRow("512") << 512;
  }

  void themeDrawsOtherSizesFromTheSvg() {
    QFETCH(int, size);
    if (QIcon(ImagePath("icon.svg")).pixmap(QSize(size, size)).isNull()) {
      QSKIP("Qt has no SVG icon engine here (qt6-svg-plugins on Debian 13)");
    }
    const QImage image =
        QIcon::fromTheme(kAppId).pixmap(QSize(size, size)).toImage();
    const QString difference =
        FirstDifference(image, RenderSvg(ImagePath("icon.svg"), size));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
};

QTEST_MAIN(ThemeIconTest)
#include "ThemeIconTest.moc"
