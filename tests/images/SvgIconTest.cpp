#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <cstdlib>

#include "ImageFiles.h"

using calc::test::ImagePath;
using calc::test::ReadArgb;
using calc::test::ReadBytes;

// The scalable icon is what desktops draw at sizes without a PNG: it must be
// well-formed SVG that a renderer other than our own generator reads, and
// show the same picture as the PNGs.
namespace {

QImage RenderSvg(const QByteArray& svg, int size) {
  QSvgRenderer renderer(svg);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Premultiplied channels, so that the colour of see-through pixels
// does not count.
int Difference(QRgb a, QRgb b) {
  const QRgb pa = qPremultiply(a);
  const QRgb pb = qPremultiply(b);
  return std::max(
      {std::abs(qAlpha(pa) - qAlpha(pb)), std::abs(qRed(pa) - qRed(pb)),
       std::abs(qGreen(pa) - qGreen(pb)), std::abs(qBlue(pa) - qBlue(pb))});
}

bool UniformAround(const QImage& image, int x, int y) {
  const QRgb centre = image.pixel(x, y);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (Difference(image.pixel(x + dx, y + dy), centre) != 0) return false;
    }
  }
  return true;
}

}  // namespace

class SvgIconTest : public QObject {
  Q_OBJECT

 private:
  QByteArray svg_;

 private slots:
  void initTestCase() {
    svg_ = ReadBytes(ImagePath("icon.svg"));
    QVERIFY(!svg_.isEmpty());
  }

  // A 32 x 32 picture on a 32-unit grid, in the SVG namespace, with
  // nothing left unparsed.
  void isWellFormedSvg() {
    QXmlStreamReader xml(svg_);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    const QXmlStreamAttributes root = xml.attributes();
    QCOMPARE(root.value("viewBox"), QStringLiteral("0 0 32 32"));
    QCOMPARE(root.value("width"), QStringLiteral("32"));
    QCOMPARE(root.value("height"), QStringLiteral("32"));
    while (!xml.atEnd()) xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  }

  void rendererAcceptsIt() {
    QSvgRenderer renderer(svg_);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(32, 32));
  }

  // Drawn by Qt at the sizes that are whole multiples of 32, where the PNGs
  // need no fitting to the pixel grid, the SVG gives every PNG pixel inside
  // a uniform patch the same colour; only antialiased edges may differ.
  void showsThePngPicture_data() {
    QTest::addColumn<int>("size");
    for (int size : {32, 64, 128, 256}) {
      QTest::addRow("%d", size) << size;
    }
  }

  void showsThePngPicture() {
    QFETCH(int, size);
    const QImage png =
        ReadArgb(ImagePath(QStringLiteral("icon-%1.png").arg(size)));
    QCOMPARE(png.size(), QSize(size, size));
    const QImage drawn = RenderSvg(svg_, size);
    int compared = 0;
    for (int y = 1; y < size - 1; ++y) {
      for (int x = 1; x < size - 1; ++x) {
        if (!UniformAround(png, x, y)) continue;
        ++compared;
        QVERIFY2(Difference(drawn.pixel(x, y), png.pixel(x, y)) <= 2,
                 qPrintable(QStringLiteral("at %1,%2: %3 drawn, %4 in the PNG")
                                .arg(x)
                                .arg(y)
                                .arg(drawn.pixel(x, y), 8, 16)
                                .arg(png.pixel(x, y), 8, 16)));
      }
    }
    QVERIFY2(compared > size * size / 8,
             "an eighth of the icon lies in uniform patches");
  }
};

QTEST_MAIN(SvgIconTest)
#include "SvgIconTest.moc"
