// The window as built: every control in its place, the window's own
// settings, the readout's and the logo's look, and the layout as painted.
// Runs once per scale factor (QT_SCALE_FACTOR); the painted checks hold at
// every scale, the pixel-exact ones only where one pixel is one pixel.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QtMath>
#include <memory>

#include "ControlTableRows.h"
#include "ShownWindow.h"

using calc::test::kControlRows;

namespace {

QRect TwipsToPixels(int left, int top, int width, int height) {
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A picture as the files in window/images hold it, read by Qt's image
// reader: what the window must show, whatever way it builds the picture in.
QString CommittedPicture(const char* name) {
  return QStringLiteral(MORAVINT_IMAGES_DIR "/") + QString::fromLatin1(name);
}

bool IsWhite(QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }

// The run of non-white pixels through `at` along one line of the image.
std::pair<int, int> PaintedRun(const QImage& image, QPoint at,
                               Qt::Orientation along) {
  auto pixel = [&](int i) {
    return along == Qt::Horizontal ? image.pixel(i, at.y())
                                   : image.pixel(at.x(), i);
  };
  const int end = along == Qt::Horizontal ? image.width() : image.height();
  int first = along == Qt::Horizontal ? at.x() : at.y();
  int last = first;
  while (first > 0 && !IsWhite(pixel(first - 1))) --first;
  while (last + 1 < end && !IsWhite(pixel(last + 1))) ++last;
  return {first, last + 1};
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void controlMatchesItsRow_data();
  void controlMatchesItsRow();
  void windowSettings();
  void buttonsTakeTheWindowFontAndOrdinaryColours();
  void readoutLook();
  void logoIsCutNotScaled();
  void controlsDoNotOverlapAtThisScale();
  void paintedControlsKeepTheirEdgesAtThisScale_data();
  void paintedControlsKeepTheirEdgesAtThisScale();
  void gapsStayBlankAtThisScale();

 private:
  QWidget* Control(const char* name) const {
    return window_->findChild<QWidget*>(QString::fromLatin1(name),
                                        Qt::FindDirectChildrenOnly);
  }
  // The place in the Tab order counted along the focus chain from "0".
  int TabPlace(QWidget* control) const;

  calc::test::ShownWindow window_;
};

int WindowLayoutTest::TabPlace(QWidget* control) const {
  QWidget* first = Control("Number0");
  int place = 0;
  QWidget* at = first;
  do {
    if (at == control) return place;
    at = at->nextInFocusChain();
    if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible()) ++place;
  } while (at != first);
  return -1;
}

void WindowLayoutTest::controlMatchesItsRow_data() {
  QTest::addColumn<int>("row");
  for (int row = 0; row < int(kControlRows.size()); ++row) {
    QTest::newRow(kControlRows[row].objectName) << row;
  }
}

void WindowLayoutTest::controlMatchesItsRow() {
  QFETCH(int, row);
  const calc::test::ControlRow& expected = kControlRows[row];
  QWidget* control = Control(expected.objectName);
  QVERIFY(control != nullptr);

  // Created in the order of the rows: the nth child widget is the nth row.
  QList<QWidget*> created =
      window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  QCOMPARE(created.indexOf(control), row);

  const QString kind = QString::fromLatin1(expected.kind);
  auto* label = qobject_cast<QLabel*>(control);
  if (kind == "push button") {
    auto* button = qobject_cast<QPushButton*>(control);
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QString::fromLatin1(expected.caption));
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
    QCOMPARE(button->accessibleName(),
             QString::fromLatin1(expected.accessibleName));
    QCOMPARE(TabPlace(control), expected.tab);
  } else {
    QVERIFY(label != nullptr);
    QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    QVERIFY(control->accessibleName().isEmpty());
    if (kind == "picture box") {
      QVERIFY(!label->pixmap().isNull());
    } else {
      QCOMPARE(label->text(), QString::fromLatin1(expected.caption));
    }
  }
  QCOMPARE(control->geometry(), TwipsToPixels(expected.left, expected.top,
                                              expected.width, expected.height));
}

void WindowLayoutTest::windowSettings() {
  QCOMPARE(window_->windowTitle(), QString("Moravint Calculator"));
  QCOMPARE(window_->size(), QSize(427, 198));
  QCOMPARE(window_->minimumSize(), QSize(427, 198));
  QCOMPARE(window_->maximumSize(), QSize(427, 198));
  QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(window_->windowFlags() & Qt::WindowCloseButtonHint);
  // The described place where the window fits there on the screen;
  // elsewhere (a scale factor that makes the screen small) wholly on it.
  const QRect screen = window_->screen()->availableGeometry();
  const QRect frame = window_->frameGeometry();
  const QMargins margins(window_->geometry().left() - frame.left(),
                         window_->geometry().top() - frame.top(),
                         frame.right() - window_->geometry().right(),
                         frame.bottom() - window_->geometry().bottom());
  if (screen.contains(QRect(QPoint(172, 99), window_->size()) + margins)) {
    QCOMPARE(window_->geometry().topLeft(), QPoint(172, 99));
  } else {
    QVERIFY2(screen.contains(frame) || (frame.width() > screen.width() &&
                                        frame.left() == screen.left()),
             "off the screen");
  }
  QVERIFY(window_->windowIcon().availableSizes().contains(QSize(32, 32)));
  // What the desktop is given: the icon file's own pixels and mask.
  QCOMPARE(window_->windowIcon()
               .pixmap(QSize(32, 32), 1.0)
               .toImage()
               .convertToFormat(QImage::Format_ARGB32),
           QImage(CommittedPicture("calculator.ico"))
               .convertToFormat(QImage::Format_ARGB32));

  QVERIFY(window_->autoFillBackground());
  QCOMPARE(window_->palette().color(QPalette::Window), QColor(Qt::white));

  const QFont font = window_->font();
  QCOMPARE(font.family(), QApplication::font().family());
  QCOMPARE(font.pointSizeF(), 9.75);
  QCOMPARE(font.weight(), QFont::Bold);
  QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());

  QCOMPARE(QApplication::focusWidget(), Control("Number0"));
}

void WindowLayoutTest::buttonsTakeTheWindowFontAndOrdinaryColours() {
  const QPalette ordinary = QApplication::palette("QPushButton");
  for (auto* button : window_->findChildren<QPushButton*>()) {
    QVERIFY2(!button->testAttribute(Qt::WA_SetFont),
             qPrintable(button->objectName()));
    QCOMPARE(button->font(), window_->font());
    for (auto role : {QPalette::ButtonText, QPalette::Button,
                      QPalette::WindowText, QPalette::Text}) {
      QCOMPARE(button->palette().color(role), ordinary.color(role));
    }
  }
}

void WindowLayoutTest::readoutLook() {
  auto* readout = qobject_cast<QLabel*>(Control("Readout"));
  QVERIFY(readout != nullptr);
  const QFont font = readout->font();
  QCOMPARE(font.family(), QString("Sans Serif"));
  QCOMPARE(font.pointSizeF(), 12.0);
  QCOMPARE(font.weight(), QFont::Bold);
  QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
  QCOMPARE(readout->palette().color(QPalette::Window), QColor(0, 192, 192));
  QCOMPARE(readout->palette().color(QPalette::WindowText), QColor(Qt::black));
  QVERIFY(readout->autoFillBackground());
  QCOMPARE(readout->frameShape(), QFrame::Box);
  QCOMPARE(readout->frameShadow(), QFrame::Plain);
  QCOMPARE(readout->lineWidth(), 1);
  QCOMPARE(readout->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  QVERIFY(!readout->wordWrap());
  QCOMPARE(readout->textFormat(), Qt::PlainText);

  // As drawn: black border, blue-green inside, even at fractional scales.
  const QImage image = readout->grab().toImage();
  const int x = image.width() / 4;
  QCOMPARE(QColor(image.pixel(x, image.height() / 2)), QColor(0, 192, 192));
  QCOMPARE(QColor(image.pixel(x, 0)), QColor(Qt::black));
  QCOMPARE(QColor(image.pixel(0, image.height() / 2)), QColor(Qt::black));
}

void WindowLayoutTest::logoIsCutNotScaled() {
  auto* logo = qobject_cast<QLabel*>(Control("Picture1"));
  QVERIFY(logo != nullptr);
  QCOMPARE(logo->pixmap().size(), QSize(191, 204));
  QVERIFY(!logo->hasScaledContents());
  QCOMPARE(logo->frameShape(), QFrame::NoFrame);
  QVERIFY(!logo->accessibleDescription().isEmpty());
  QVERIFY(logo->accessibleDescription().size() <= 40);
  if (window_->devicePixelRatioF() != 1.0) return;

  // One picture pixel to one screen pixel, top-left corner to corner.
  const QImage shown =
      logo->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage picture = QImage(CommittedPicture("logo.bmp"))
                             .copy(0, 0, 177, 177)
                             .convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown, picture);
}

void WindowLayoutTest::controlsDoNotOverlapAtThisScale() {
  const qreal ratio = window_->devicePixelRatioF();
  const QRectF client(QPointF(0, 0), QSizeF(window_->size()) * ratio);
  const auto controls =
      window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* a : controls) {
    const QRectF pa(QPointF(a->pos()) * ratio, QSizeF(a->size()) * ratio);
    QVERIFY2(client.contains(pa), qPrintable(a->objectName()));
    for (QWidget* b : controls) {
      if (a == b) continue;
      const QRectF pb(QPointF(b->pos()) * ratio, QSizeF(b->size()) * ratio);
      QVERIFY2(!pa.intersects(pb),
               qPrintable(a->objectName() + " / " + b->objectName()));
    }
  }
}

void WindowLayoutTest::paintedControlsKeepTheirEdgesAtThisScale_data() {
  QTest::addColumn<int>("row");
  for (int row = 0; row < int(kControlRows.size()); ++row) {
    if (QString(kControlRows[row].kind) == "picture box")
      continue;  // white rim
    QTest::newRow(kControlRows[row].objectName) << row;
  }
}

// What is drawn of each button and the readout starts and ends where its
// edges fall in device pixels, give or take the one pixel a fractional edge
// can be rounded to.
void WindowLayoutTest::paintedControlsKeepTheirEdgesAtThisScale() {
  QFETCH(int, row);
  const calc::test::ControlRow& c = kControlRows[row];
  const QImage image = window_->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  const QRect r = TwipsToPixels(c.left, c.top, c.width, c.height);
  const qreal left = r.left() * ratio, right = (r.right() + 1) * ratio;
  const qreal top = r.top() * ratio, bottom = (r.bottom() + 1) * ratio;
  // Through the middle, but clear of the caption, which may be white-free
  // anyway: probe a quarter in.
  const QPoint across(qFloor((left + right) / 2),
                      qFloor(top + (bottom - top) / 4));
  const QPoint down(qFloor(left + (right - left) / 4),
                    qFloor((top + bottom) / 2));
  const auto [x0, x1] = PaintedRun(image, across, Qt::Horizontal);
  const auto [y0, y1] = PaintedRun(image, down, Qt::Vertical);
  QVERIFY2(qAbs(x0 - left) <= 1 && qAbs(x1 - right) <= 1,
           qPrintable(QString("painted x %1..%2, edges %3..%4")
                          .arg(x0)
                          .arg(x1)
                          .arg(left)
                          .arg(right)));
  QVERIFY2(qAbs(y0 - top) <= 1 && qAbs(y1 - bottom) <= 1,
           qPrintable(QString("painted y %1..%2, edges %3..%4")
                          .arg(y0)
                          .arg(y1)
                          .arg(top)
                          .arg(bottom)));
}

// Between neighbouring buttons, across the columns and down the rows, the
// window's white shows through all the way.
void WindowLayoutTest::gapsStayBlankAtThisScale() {
  const QImage image = window_->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  const int columnLeft[] = {8, 48, 88, 136, 176};  // pixels at 96 dpi
  const int rowTop[] = {40, 80, 120, 160};
  const int size = 32;
  for (int row : rowTop) {
    const int y = qFloor((row + size / 2) * ratio);
    for (int column = 0; column + 1 < 5; ++column) {
      if (row == 160 && column == 0) continue;  // the wide "0" spans it
      const int from = qCeil((columnLeft[column] + size) * ratio) + 1;
      const int to = qFloor(columnLeft[column + 1] * ratio) - 2;
      for (int x = from; x <= to; ++x) {
        QVERIFY2(IsWhite(image.pixel(x, y)),
                 qPrintable(QString("x %1 y %2").arg(x).arg(y)));
      }
    }
  }
  for (int column : columnLeft) {
    const int x = qFloor((column + size / 2) * ratio);
    const int tops[] = {32, 40, 80, 120, 160};  // the readout ends at 32
    for (int i = 0; i + 1 < 5; ++i) {
      const int from = qCeil(tops[i] * ratio + (i == 0 ? 0 : size * ratio)) + 1;
      const int to = qFloor(tops[i + 1] * ratio) - 2;
      for (int y = from; y <= to; ++y) {
        QVERIFY2(IsWhite(image.pixel(x, y)),
                 qPrintable(QString("x %1 y %2").arg(x).arg(y)));
      }
    }
  }
}

QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
