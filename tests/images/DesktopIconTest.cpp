#include <QTest>
#include <QVector>
#include <cstdlib>

#include "ImageFiles.h"

using calc::test::ImagePath;
using calc::test::ReadArgb;

// The desktop icons are drawn at each size from the same shapes: straight
// edges on whole pixels, like lines equally wide at one size and wider at
// larger ones, and diagonals without stair steps. An icon enlarged from a
// smaller one fails these: 1.5 times 32 gives lines of one and two pixels,
// whole multiples give steps as wide as the factor.
namespace {

enum class Part { Clear, Outline, Body, Depth, Key, Display, Other };

Part PartOf(QRgb p) {
  if (qAlpha(p) == 0) return Part::Clear;
  if (qAlpha(p) != 255) return Part::Other;
  switch (p & RGB_MASK) {
    case 0x000000:
      return Part::Outline;
    case 0x00FFFF:
      return Part::Body;
    case 0x008080:
      return Part::Depth;
    case 0xC0C0C0:  // face
    case 0x808080:  // shadow
    case 0xFFFFFF:  // glint
    case 0xFF0000:  // the clear key's face
      return Part::Key;
    case 0xFFFF00:
      return Part::Display;
    default:
      return Part::Other;
  }
}

struct Run {
  Part part;
  int length;
};

// Runs of like parts along one row (vertical false) or column.
QVector<Run> RunsAlong(const QImage& image, int at, bool vertical) {
  QVector<Run> runs;
  const int length = vertical ? image.height() : image.width();
  for (int i = 0; i < length; ++i) {
    const Part part =
        PartOf(vertical ? image.pixel(at, i) : image.pixel(i, at));
    if (!runs.isEmpty() && runs.last().part == part) {
      ++runs.last().length;
    } else {
      runs.append({part, 1});
    }
  }
  return runs;
}

// The widths of the keys that a line crosses, and of the body between them.
struct KeyRow {
  QVector<int> keys;
  QVector<int> gaps;
};

// Keys start after the first stretch of body, so that the white edge of
// the body left of it does not count, and end where the body does.
KeyRow KeysAlong(const QVector<Run>& runs) {
  KeyRow row;
  bool inBody = false;
  int body = 0;
  for (const Run& run : runs) {
    if (run.part == Part::Key) {
      if (!inBody) continue;
      if (!row.keys.isEmpty()) row.gaps.append(body);
      row.keys.append(run.length);
      body = 0;
    } else if (run.part == Part::Body) {
      inBody = true;
      body += run.length;
    } else if (!row.keys.isEmpty()) {
      break;
    }
  }
  return row;
}

QImage DesktopIcon(int size) {
  return ReadArgb(ImagePath(QStringLiteral("icon-%1.png").arg(size)));
}

// Where a line through the middle of the art's unit `unit` lies at `size`.
int Through(double unit, int size) { return int((unit + 0.5) * size / 32); }

// The first and last pixel along a row that is at least half opaque, or
// -1 when there is none.
QPair<int, int> SilhouetteRow(const QImage& image, int y) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (qAlpha(image.pixel(x, y)) < 128) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

}  // namespace

class DesktopIconTest : public QObject {
  Q_OBJECT

 private slots:
  // Pixel widths at each size, for the art's units: the outline is one
  // unit, a key four units wide and three high (the rightmost column three
  // wide), the gaps between keys one. At 48 each one-unit line becomes two
  // pixels, a key six by four.
  void linesScaleEvenly_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("outline");
    QTest::addColumn<int>("keyWidth");
    QTest::addColumn<int>("narrowKeyWidth");
    QTest::addColumn<int>("keyHeight");
    QTest::addColumn<int>("gap");
    QTest::newRow("32") << 32 << 1 << 4 << 3 << 3 << 1;
    QTest::newRow("48") << 48 << 2 << 6 << 5 << 4 << 2;
    QTest::newRow("64") << 64 << 2 << 8 << 6 << 6 << 2;
    QTest::newRow("128") << 128 << 4 << 16 << 12 << 12 << 4;
    QTest::newRow("256") << 256 << 8 << 32 << 24 << 24 << 8;
  }

  void linesScaleEvenly() {
    QFETCH(int, size);
    QFETCH(int, outline);
    QFETCH(int, keyWidth);
    QFETCH(int, narrowKeyWidth);
    QFETCH(int, keyHeight);
    QFETCH(int, gap);
    const QImage icon = DesktopIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));

    // Across the middle, and down it: the outline is the first and the
    // last thing that is not see-through.
    for (const bool vertical : {false, true}) {
      QVector<Run> runs = RunsAlong(icon, size / 2, vertical);
      if (!runs.isEmpty() && runs.last().part == Part::Clear) runs.removeLast();
      if (!runs.isEmpty() && runs.first().part == Part::Clear) {
        runs.removeFirst();
      }
      const char* where = vertical ? "top and bottom" : "left and right";
      QVERIFY2(runs.size() > 2, where);
      QVERIFY2(runs.first().part == Part::Outline, where);
      QVERIFY2(runs.last().part == Part::Outline, where);
      QVERIFY2(runs.first().length == outline, where);
      QVERIFY2(runs.last().length == outline, where);
    }

    // The first row of keys, across: three full keys and the clear key.
    const KeyRow across = KeysAlong(RunsAlong(icon, Through(15, size), false));
    QCOMPARE(across.keys,
             QVector<int>({keyWidth, keyWidth, keyWidth, narrowKeyWidth}));
    QCOMPARE(across.gaps, QVector<int>(3, gap));

    // The first column of keys, down: four rows, the last the wide "0".
    const KeyRow down = KeysAlong(RunsAlong(icon, Through(9, size), true));
    QCOMPARE(down.keys, QVector<int>(4, keyHeight));
    QCOMPARE(down.gaps, QVector<int>(3, gap));
  }

  // The slanted corners of the outline (top right, bottom left) run as
  // straight diagonals: from one row to the next the silhouette moves by
  // at most `step` pixels, where an enlarged icon jumps by its factor.
  void diagonalsHaveNoSteps_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("step");
    QTest::newRow("32") << 32 << 1;
    QTest::newRow("48, two units across in three rows") << 48 << 2;
    QTest::newRow("64") << 64 << 1;
    QTest::newRow("128") << 128 << 1;
    QTest::newRow("256") << 256 << 1;
  }

  void diagonalsHaveNoSteps() {
    QFETCH(int, size);
    QFETCH(int, step);
    const QImage icon = DesktopIcon(size);
    QPair<int, int> previous{-1, -1};
    int rows = 0;
    for (int y = 0; y < size; ++y) {
      const QPair<int, int> edges = SilhouetteRow(icon, y);
      if (edges.first < 0) continue;
      ++rows;
      if (previous.first >= 0) {
        const QString where = QStringLiteral("row %1").arg(y);
        QVERIFY2(std::abs(edges.first - previous.first) <= step,
                 qPrintable("left edge, " + where));
        QVERIFY2(std::abs(edges.second - previous.second) <= step,
                 qPrintable("right edge, " + where));
      }
      previous = edges;
    }
    QVERIFY2(rows > size * 3 / 4, "the calculator fills most of the height");
  }

  // No size is a pixel-repeating enlargement of a smaller one.
  void noSizeIsAnEnlargedCopy_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("smaller");
    const int sizes[] = {32, 48, 64, 128, 256};
    for (int size : sizes) {
      for (int smaller : sizes) {
        if (smaller < size) {
          QTest::addRow("%d from %d", size, smaller) << size << smaller;
        }
      }
    }
  }

  void noSizeIsAnEnlargedCopy() {
    QFETCH(int, size);
    QFETCH(int, smaller);
    const QImage enlarged = DesktopIcon(smaller).scaled(
        size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(DesktopIcon(size) != enlarged);
  }
};

QTEST_MAIN(DesktopIconTest)
#include "DesktopIconTest.moc"
