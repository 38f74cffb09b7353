#include <QCryptographicHash>
#include <QImageReader>
#include <QTest>

#include "ImageFiles.h"

using calc::test::ImagePath;
using calc::test::LittleEndianField;
using calc::test::ReadArgb;
using calc::test::ReadBytes;
using calc::test::SamePixel;

namespace {

constexpr int kSide = 32;
constexpr qsizetype kImageOffset = 6 + 16;
constexpr qsizetype kPaletteOffset = kImageOffset + 40;
constexpr qsizetype kXorOffset = kPaletteOffset + 16 * 4;
constexpr qsizetype kAndOffset = kXorOffset + kSide * kSide / 2;

// Bitmaps in the file run bottom row first; these take picture coordinates.
bool MaskSaysTransparent(const QByteArray& file, int x, int y) {
  const qsizetype row = kAndOffset + (kSide - 1 - y) * (kSide / 8);
  const auto byte = static_cast<quint8>(file.at(row + x / 8));
  return (byte >> (7 - x % 8) & 1) != 0;
}

QRgb PaletteColour(const QByteArray& file, int x, int y) {
  const qsizetype row = kXorOffset + (kSide - 1 - y) * (kSide / 2);
  const auto byte = static_cast<quint8>(file.at(row + x / 2));
  const int index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
  const qsizetype entry = kPaletteOffset + index * 4;  // blue, green, red, 0
  return qRgb(static_cast<quint8>(file.at(entry + 2)),
              static_cast<quint8>(file.at(entry + 1)),
              static_cast<quint8>(file.at(entry)));
}

}  // namespace

class IconFileTest : public QObject {
  Q_OBJECT

 private:
  QByteArray file_;
  QImage icon_;

 private slots:
  void initTestCase() {
    file_ = ReadBytes(ImagePath("calculator.ico"));
    QCOMPARE(file_.size(), 766);
    icon_ = ReadArgb(ImagePath("calculator.ico"));
  }

  void headerField_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("expected");
    // Directory, then its one entry, then the bitmap's own header.
    QTest::newRow("reserved") << 0 << 2 << 0u;
    QTest::newRow("type icon") << 2 << 2 << 1u;
    QTest::newRow("image count") << 4 << 2 << 1u;
    QTest::newRow("entry width") << 6 << 1 << 32u;
    QTest::newRow("entry height") << 7 << 1 << 32u;
    QTest::newRow("entry colours") << 8 << 1 << 16u;
    QTest::newRow("entry reserved") << 9 << 1 << 0u;
    QTest::newRow("entry planes") << 10 << 2 << 1u;
    QTest::newRow("entry bits per pixel") << 12 << 2 << 4u;
    QTest::newRow("entry byte size") << 14 << 4 << 744u;
    QTest::newRow("entry offset") << 18 << 4 << 22u;
    QTest::newRow("header size") << 22 << 4 << 40u;
    QTest::newRow("bitmap width") << 26 << 4 << 32u;
    QTest::newRow("bitmap height, colour and mask") << 30 << 4 << 64u;
    QTest::newRow("bitmap planes") << 34 << 2 << 1u;
    QTest::newRow("bitmap bits per pixel") << 36 << 2 << 4u;
    QTest::newRow("no compression") << 38 << 4 << 0u;
  }

  void headerField() {
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(quint32, expected);
    QCOMPARE(LittleEndianField(file_, offset, width), expected);
  }

  void qtReadsItAsA32PixelIcon() {
    QImageReader reader(ImagePath("calculator.ico"));
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(icon_.size(), QSize(kSide, kSide));
    QVERIFY(icon_.hasAlphaChannel());
  }

  // Qt must see the same picture the desktop builds from the two bitmaps:
  // see-through where the mask is set, the palette colour everywhere else.
  void pixelsFollowMaskAndPalette() {
    int transparent = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const QRgb seen = icon_.pixel(x, y);
        const QString where = QStringLiteral("at %1,%2").arg(x).arg(y);
        if (MaskSaysTransparent(file_, x, y)) {
          ++transparent;
          QVERIFY2(qAlpha(seen) == 0, qPrintable(where));
        } else {
          QVERIFY2(qAlpha(seen) == 255, qPrintable(where));
          QVERIFY2((seen & RGB_MASK) == (PaletteColour(file_, x, y) & RGB_MASK),
                   qPrintable(where));
        }
      }
    }
    QVERIFY2(transparent > 0 && transparent < kSide * kSide / 2,
             "the mask should cut out the surroundings, not the calculator");
  }

  void cornersAreTransparent() {
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(kSide - 1, 0), QPoint(0, kSide - 1),
          QPoint(kSide - 1, kSide - 1)}) {
      QCOMPARE(qAlpha(icon_.pixel(corner)), 0);
    }
  }

  // A swapped palette byte order turns cyan into yellow and back, so each
  // colour's share of the opaque pixels is checked, not just its presence.
  void colourShare_data() {
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("cyan body") << qRgb(0, 255, 255) << 0.25 << 0.60;
    QTest::newRow("yellow display") << qRgb(255, 255, 0) << 0.08 << 0.25;
    QTest::newRow("silver keys") << qRgb(192, 192, 192) << 0.10 << 0.35;
    QTest::newRow("grey key shadows") << qRgb(128, 128, 128) << 0.04 << 0.20;
  }

  void colourShare() {
    QFETCH(QRgb, colour);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    int opaque = 0;
    int matching = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const QRgb p = icon_.pixel(x, y);
        if (qAlpha(p) == 0) continue;
        ++opaque;
        if ((p & RGB_MASK) == (colour & RGB_MASK)) ++matching;
      }
    }
    const double share = double(matching) / opaque;
    QVERIFY2(share >= minimum && share <= maximum,
             qPrintable(QString::number(share)));
  }

  // The window's icon is finished pixel art: redrawing the desktop icons
  // must leave it exactly as it is.
  void fileIsUnchanged() {
    QCOMPARE(
        QCryptographicHash::hash(file_, QCryptographicHash::Sha256).toHex(),
        QByteArray("552070dfca1ff716be300175ffc9f1b31bc47d21608ce516ea9f"
                   "2536588d6211"));
  }

  // Each desktop icon shows the same picture: wherever an icon pixel and
  // its eight neighbours are alike, the desktop icon has that colour
  // exactly at the same place. The desktop icons are drawn, not enlarged,
  // so their edges may fall up to a pixel or two away from a plain
  // enlargement; a uniform neighbourhood spans more than that.
  void desktopIconMatches_data() {
    QTest::addColumn<int>("size");
    for (int size : {32, 48, 64, 128, 256}) {
      QTest::addRow("icon-%d.png", size) << size;
    }
  }

  void desktopIconMatches() {
    QFETCH(int, size);
    const QImage png =
        ReadArgb(ImagePath(QStringLiteral("icon-%1.png").arg(size)));
    QCOMPARE(png.size(), QSize(size, size));
    int compared = 0;
    for (int y = 1; y < kSide - 1; ++y) {
      for (int x = 1; x < kSide - 1; ++x) {
        const QRgb centre = icon_.pixel(x, y);
        bool alike = true;
        for (int dy = -1; dy <= 1 && alike; ++dy) {
          for (int dx = -1; dx <= 1 && alike; ++dx) {
            alike = SamePixel(icon_.pixel(x + dx, y + dy), centre);
          }
        }
        if (!alike) continue;
        ++compared;
        // The middle of the icon pixel, in desktop icon pixels.
        const int px = (2 * x + 1) * size / (2 * kSide);
        const int py = (2 * y + 1) * size / (2 * kSide);
        QVERIFY2(SamePixel(png.pixel(px, py), centre),
                 qPrintable(QStringLiteral("icon pixel %1,%2 at %3,%4")
                                .arg(x)
                                .arg(y)
                                .arg(px)
                                .arg(py)));
      }
    }
    QVERIFY2(compared > kSide * kSide / 8,
             "an eighth of the picture lies in uniform neighbourhoods");
  }
};

QTEST_MAIN(IconFileTest)
#include "IconFileTest.moc"
