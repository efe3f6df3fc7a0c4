// The toolbar's lettered buttons stay legible: at 1x and at 2x the letters of
// N13, S13, DD and C? stand at least 60 % of the button's height.
#include <QIcon>
#include <QImage>
#include <QtTest>

#include "shell/toolbar_icons.h"

using namespace tosk;

namespace {

// Rows of the image holding any visible pixel.
int InkHeight(const QImage& image) {
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 96) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace

class ToolbarIconTest : public QObject {
  Q_OBJECT
 private slots:
  void letteredButtonsAreLegible_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 2.0}) {
      const QByteArray at = ratio == 1.0 ? " at 1x" : " at 2x";
      QTest::newRow("N13" + at) << int(ToolIcon::kNorth13) << ratio;
      QTest::newRow("S13" + at) << int(ToolIcon::kSouth13) << ratio;
      QTest::newRow("DD" + at) << int(ToolIcon::kDoubleDummy) << ratio;
      QTest::newRow("C?" + at) << int(ToolIcon::kHelp) << ratio;
    }
  }

  void letteredButtonsAreLegible() {
    QFETCH(int, icon);
    QFETCH(double, ratio);
    const QPixmap p = MakeToolIcon(ToolIcon(icon)).pixmap(QSize(16, 15), ratio);
    const QImage image = p.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.height(), int(15 * ratio));
    const int ink = InkHeight(image);
    QVERIFY2(ink >= 0.6 * image.height(), qPrintable(QStringLiteral("%1 of %2 rows").arg(ink).arg(image.height())));
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ToolbarIconTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_toolbar_icons.moc"
