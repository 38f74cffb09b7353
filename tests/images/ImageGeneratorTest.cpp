#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "ImageFiles.h"

using calc::test::GeneratedImageNames;
using calc::test::GeneratorPath;
using calc::test::ImagePath;
using calc::test::PythonPath;
using calc::test::ReadArgb;
using calc::test::ReadBytes;

// The committed pictures must be what tools/make-images draws today, so
// that a change to the drawing code cannot be forgotten in the files.
class ImageGeneratorTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir out_;

  QStringList ImagesIn(const QString& folder) {
    return QDir(folder).entryList({"*.ico", "*.bmp", "*.png", "*.svg"},
                                  QDir::Files, QDir::Name);
  }

 private slots:
  void initTestCase() {
    if (PythonPath().isEmpty()) QSKIP("no Python interpreter was found");
    QVERIFY(out_.isValid());
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(PythonPath(), {GeneratorPath(), "--out", out_.path()});
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 0);
  }

  void writesExactlyTheCommittedSet() {
    QStringList expected = GeneratedImageNames();
    expected.sort();
    QCOMPARE(ImagesIn(out_.path()), expected);
    QCOMPARE(ImagesIn(QFileInfo(ImagePath("logo.bmp")).path()), expected);
  }

  // The icon, the logo and the SVG must match byte for byte. PNG bytes depend
  // on the zlib build that compressed them, so those compare as decoded pixels.
  void fileMatchesCommitted_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : GeneratedImageNames()) {
      QTest::newRow(qPrintable(name)) << name;
    }
  }

  void fileMatchesCommitted() {
    QFETCH(QString, name);
    const QString fresh = QDir(out_.path()).filePath(name);
    if (name.endsWith(".png")) {
      const QImage committed = ReadArgb(ImagePath(name));
      QVERIFY(!committed.isNull());
      QCOMPARE(ReadArgb(fresh), committed);
    } else {
      const QByteArray committed = ReadBytes(ImagePath(name));
      QVERIFY(!committed.isEmpty());
      QVERIFY2(ReadBytes(fresh) == committed,
               "run tools/make-images and commit window/images");
    }
  }
};

QTEST_MAIN(ImageGeneratorTest)
#include "ImageGeneratorTest.moc"
