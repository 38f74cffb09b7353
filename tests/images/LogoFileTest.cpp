#include <QFileInfo>
#include <QImageReader>
#include <QTest>

#include <algorithm>

#include "ImageFiles.h"

using calc::test::FirstDifference;
using calc::test::ImagePath;
using calc::test::IntendedPictures;
using calc::test::ReadArgb;

// The logo as Qt's own bitmap reader decodes it, compared with the drawing
// tools/make-images makes and with what the window needs of it. Pillow
// reads it a second way (pillow_decode_test.py), and tells its bits.
namespace {

constexpr int kWidth = 191;
constexpr int kHeight = 204;
// The picture box shows only this square of the logo.
constexpr int kVisible = 177;
const QRgb kWhite = qRgb(255, 255, 255);

int ChannelSpread(QRgb p) {
  const auto [low, high] = std::minmax({qRed(p), qGreen(p), qBlue(p)});
  return high - low;
}

}  // namespace

class LogoFileTest : public QObject {
  Q_OBJECT

 private:
  QImage logo_;

 private slots:
  void initTestCase() { logo_ = ReadArgb(ImagePath("logo.bmp")); }

  // Qt recognises a bitmap by its content and reads it at full size, in
  // true colour: neither a palette nor an alpha channel.
  void decodesAtFullSizeInTrueColour() {
    QImageReader reader(ImagePath("logo.bmp"));
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(reader.size(), QSize(kWidth, kHeight));
    QCOMPARE(reader.imageFormat(), QImage::Format_RGB32);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(kWidth, kHeight));
    QVERIFY(!image.hasAlphaChannel());
  }

  // The size the logo is known by: 24 bits a pixel, rows padded to four
  // bytes, after the two headers.
  void fileHasTheKnownSize() {
    QCOMPARE(QFileInfo(ImagePath("logo.bmp")).size(), qint64(117558));
  }

  void pixelsAreTheDrawing() {
    const QImage drawn = IntendedPictures().value("logo.bmp").pixels;
    QVERIFY2(!drawn.isNull(), "tools/make-images --describe");
    const QString difference = FirstDifference(logo_, drawn);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // The window cuts these off, so nothing may be drawn there; a logo stored
  // top row first would put its drawing into the bottom rows.
  void hiddenMarginIsPureWhite_data() {
    QTest::addColumn<QRect>("margin");
    QTest::newRow("right 14 columns")
        << QRect(kVisible, 0, kWidth - kVisible, kHeight);
    QTest::newRow("bottom 27 rows")
        << QRect(0, kVisible, kWidth, kHeight - kVisible);
  }

  void hiddenMarginIsPureWhite() {
    QFETCH(QRect, margin);
    QCOMPARE(logo_.size(), QSize(kWidth, kHeight));
    for (int y = margin.top(); y <= margin.bottom(); ++y) {
      for (int x = margin.left(); x <= margin.right(); ++x) {
        QVERIFY2(logo_.pixel(x, y) == kWhite,
                 qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
      }
    }
  }

  // It sits on the window's white, so it must be a dark drawing on white
  // with hardly any colour in it.
  void visibleDrawingIsDarkAndNearlyGrey() {
    int inked = 0;
    int darkest = 255;
    for (int y = 0; y < kVisible; ++y) {
      for (int x = 0; x < kVisible; ++x) {
        const QRgb p = logo_.pixel(x, y);
        if (p == kWhite) continue;
        ++inked;
        darkest = std::min(darkest, qGray(p));
        QVERIFY2(ChannelSpread(p) <= 12,
                 qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
      }
    }
    const double share = double(inked) / (kVisible * kVisible);
    QVERIFY2(share > 0.05 && share < 0.5, qPrintable(QString::number(share)));
    QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));
  }

  void groundIsWhite() {
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(kVisible - 1, 0), QPoint(0, kVisible - 1),
          QPoint(kVisible - 1, kVisible - 1)}) {
      QCOMPARE(logo_.pixel(corner), kWhite);
    }
  }
};

QTEST_MAIN(LogoFileTest)
#include "LogoFileTest.moc"
