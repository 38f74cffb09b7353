#include <QCryptographicHash>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTest>

#include "ImageFiles.h"

using calc::test::FirstDifference;
using calc::test::ImagePath;
using calc::test::IntendedPictures;
using calc::test::PixelText;
using calc::test::ReadArgb;
using calc::test::ReadBytes;
using calc::test::SamePixel;

// The window's icon as Qt decodes it, compared with the pixel art that
// tools/make-images draws. Qt reads it two ways: QImageReader, which picks
// Qt's icon plugin by the file's content, and QIcon, which the window hands
// to setWindowIcon. Pillow reads it a third way (pillow_decode_test.py).
namespace {

enum class Reader { ImageReader, WindowIcon };

}  // namespace

Q_DECLARE_METATYPE(Reader)

namespace {

constexpr int kSide = 32;

QImage Decode(Reader reader) {
  const QString path = ImagePath("calculator.ico");
  if (reader == Reader::WindowIcon) {
    return QIcon(path)
        .pixmap(QSize(kSide, kSide))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
  }
  return ReadArgb(path);
}

void AddReaders() {
  QTest::addColumn<Reader>("reader");
  QTest::newRow("QImageReader") << Reader::ImageReader;
  QTest::newRow("QIcon") << Reader::WindowIcon;
}

QString At(int x, int y) { return QStringLiteral("at %1,%2").arg(x).arg(y); }

}  // namespace

class IconFileTest : public QObject {
  Q_OBJECT

 private:
  QImage drawn_;
  QVector<QRgb> palette_;
  QImage icon_;

 private slots:
  void initTestCase() {
    const auto intended = IntendedPictures().value("calculator.ico");
    drawn_ = intended.pixels;
    palette_ = intended.palette;
    QVERIFY2(!drawn_.isNull(), "tools/make-images --describe");
    QCOMPARE(palette_.size(), 16);
    icon_ = ReadArgb(ImagePath("calculator.ico"));
  }

  // Qt recognises the file by its content as an icon holding one picture,
  // 32 pixels square, with transparency.
  void decodesAsOne32PixelIcon() {
    QImageReader reader(ImagePath("calculator.ico"));
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.imageCount(), 1);
    QCOMPARE(reader.size(), QSize(kSide, kSide));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(kSide, kSide));
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(QIcon(ImagePath("calculator.ico")).availableSizes(),
             QList<QSize>({QSize(kSide, kSide)}));
  }

  // The size the icon is known by: one 16-colour picture with its mask.
  void fileHasTheKnownSize() {
    QCOMPARE(QFileInfo(ImagePath("calculator.ico")).size(), qint64(766));
  }

  // The mask: see-through exactly where the art has no pixel, fully
  // opaque everywhere else.
  void maskCutsOutTheArt_data() { AddReaders(); }

  void maskCutsOutTheArt() {
    QFETCH(Reader, reader);
    const QImage icon = Decode(reader);
    QCOMPARE(icon.size(), drawn_.size());
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int alpha = qAlpha(icon.pixel(x, y));
        const int drawn = qAlpha(drawn_.pixel(x, y));
        QVERIFY2(alpha == drawn,
                 qPrintable(QStringLiteral("%1: alpha %2, drawn %3")
                                .arg(At(x, y))
                                .arg(alpha)
                                .arg(drawn)));
      }
    }
  }

  // Every opaque pixel shows the palette colour the art gives it, so the
  // picture holds none but the 16 colours.
  void coloursComeFromThePalette_data() { AddReaders(); }

  void coloursComeFromThePalette() {
    QFETCH(Reader, reader);
    const QImage icon = Decode(reader);
    QCOMPARE(icon.size(), drawn_.size());
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const QRgb seen = icon.pixel(x, y);
        if (qAlpha(seen) == 0 || qAlpha(drawn_.pixel(x, y)) == 0) continue;
        QVERIFY2(palette_.contains(seen),
                 qPrintable(At(x, y) + ": " + PixelText(seen) +
                            " is not in the palette"));
        QVERIFY2(seen == drawn_.pixel(x, y),
                 qPrintable(At(x, y) + ": " + PixelText(seen) + ", drawn " +
                            PixelText(drawn_.pixel(x, y))));
      }
    }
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
    QCOMPARE(QCryptographicHash::hash(ReadBytes(ImagePath("calculator.ico")),
                                      QCryptographicHash::Sha256)
                 .toHex(),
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
