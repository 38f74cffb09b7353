#include <QImageReader>
#include <QTest>

#include <algorithm>

#include "ImageFiles.h"

using calc::test::ImagePath;
using calc::test::LittleEndianField;
using calc::test::ReadArgb;
using calc::test::ReadBytes;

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
  QByteArray file_;
  QImage logo_;

 private slots:
  void initTestCase() {
    file_ = ReadBytes(ImagePath("logo.bmp"));
    QCOMPARE(file_.size(), 117558);
    logo_ = ReadArgb(ImagePath("logo.bmp"));
  }

  void headerField_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("signature BM") << 0 << 2 << quint32('B' | 'M' << 8);
    QTest::newRow("file size") << 2 << 4 << 117558u;
    QTest::newRow("reserved") << 6 << 4 << 0u;
    QTest::newRow("pixel offset") << 10 << 4 << 54u;
    QTest::newRow("header size") << 14 << 4 << 40u;
    QTest::newRow("width") << 18 << 4 << quint32(kWidth);
    // Positive: rows are stored bottom first, as every reader expects.
    QTest::newRow("height") << 22 << 4 << quint32(kHeight);
    QTest::newRow("planes") << 26 << 2 << 1u;
    QTest::newRow("bits per pixel") << 28 << 2 << 24u;
    QTest::newRow("no compression") << 30 << 4 << 0u;
    QTest::newRow("pixel bytes, rows padded to 576") << 34 << 4 << 117504u;
    QTest::newRow("no palette") << 46 << 4 << 0u;
  }

  void headerField() {
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(quint32, expected);
    QCOMPARE(LittleEndianField(file_, offset, width), expected);
  }

  void qtReadsItAtFullSize() {
    QImageReader reader(ImagePath("logo.bmp"));
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(logo_.size(), QSize(kWidth, kHeight));
    QVERIFY(!QImage(ImagePath("logo.bmp")).hasAlphaChannel());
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
