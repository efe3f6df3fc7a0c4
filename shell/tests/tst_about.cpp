// The about box on small and high-density screens: it opens inside the screen's
// free area and no wrapped line is cut (the text scrolls instead). The screens
// come from the offscreen platform's configuration file.
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QtTest>

#include "shell/about_box.h"

using namespace tosk;

class AboutTest : public QObject {
  Q_OBJECT
 private slots:
  void aboutBoxFitsTheScreen_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("1366x768") << "small";
    QTest::newRow("800x800") << "square";
    QTest::newRow("1366x768 at 2x") << "dense";
    QTest::newRow("640x480") << "vga";
    QTest::newRow("1920x1080") << "large";
  }

  void aboutBoxFitsTheScreen() {
    QFETCH(QString, screen);
    QScreen* s = nullptr;
    for (QScreen* each : QGuiApplication::screens())
      if (each->name() == screen) s = each;
    QVERIFY2(s, "the offscreen platform did not take the screen configuration");
    CAboutDlg box;
    box.move(s->availableGeometry().topLeft());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect room = s->availableGeometry();
    QVERIFY2(box.width() <= room.width() && box.height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(box.width()).arg(box.height())
                            .arg(room.width()).arg(room.height())));
    // Every line has the height its wrapped text needs, and what does not fit
    // the box can be scrolled to.
    auto* scroll = box.findChild<QScrollArea*>();
    QVERIFY(scroll);
    int lines = 0;
    for (QLabel* label : scroll->widget()->findChildren<QLabel*>()) {
      QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text().left(40)));
      QVERIFY2(label->geometry().right() < scroll->viewport()->width(), qPrintable(label->text().left(40)));
      ++lines;
    }
    QCOMPARE(lines, AboutLines().size());
    const int hidden = scroll->widget()->height() - scroll->viewport()->height();
    QVERIFY(hidden <= 0 || scroll->verticalScrollBar()->maximum() >= hidden);
    // A scroll bar shows only when there is something to scroll.
    QCOMPARE(scroll->verticalScrollBar()->isVisible(), hidden > 0);
    if (screen == "large") QVERIFY(!scroll->verticalScrollBar()->isVisible());
  }
};

int main(int argc, char** argv) {
  // Five screens side by side: 1366x768, 800x800, 1366x768 at device pixel
  // ratio 2, 640x480 and 1920x1080.
  QTemporaryFile config;
  config.setFileTemplate(QDir::tempPath() + "/tosk-screens-XXXXXX.json");
  if (!config.open()) return 1;
  config.write(R"({"screens": [
    {"name": "small", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "square", "x": 1366, "y": 0, "width": 800, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "dense", "x": 2166, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2},
    {"name": "vga", "x": 3532, "y": 0, "width": 640, "height": 480, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "large", "x": 4172, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
  ]})");
  config.flush();
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.fileName().toLocal8Bit());
  QApplication app(argc, argv);
  AboutTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_about.moc"
