// What a desktop user expects of the main window: its layout and last directory
// remembered between starts (in the test's own settings file), the modified
// marker in the titles, documents dropped on the window, the toolbar's menu
// entry following the toolbar, and the report view's paging keys.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QToolButton>
#include <QScrollBar>
#include <QToolBar>
#include <QtTest>

#include "shell/tosk_view.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::Frame;

class WindowStateTest : public QObject {
  Q_OBJECT
 private slots:
  void layoutAndLastDirectoryAreRememberedBetweenStarts() {
    Frame t;
    t.frame->resize(900, 640);
    t.frame->toolBar()->hide();  // as its context menu does
    QAction* viewToolbar = t.frame->FindAction("&View", "&Toolbar");
    QVERIFY(!viewToolbar->isChecked());
    t.frame->NewDocument();
    t.frame->mdiArea()->subWindowList().first()->showMaximized();
    t.frame->RememberDirectory(t.Path("games/x.tos"));
    QVERIFY(t.frame->close());

    CMainFrame again(t.app);
    again.show();
    QCOMPARE(again.size(), QSize(900, 640));
    QVERIFY(again.toolBar()->isHidden());
    QVERIFY(!again.FindAction("&View", "&Toolbar")->isChecked());
    again.NewDocument();
    QVERIFY(again.mdiArea()->subWindowList().first()->isMaximized());
    QCOMPARE(again.LastDirectory(), t.Path("games"));
    // Nothing went to the user's own settings.
    QVERIFY(QFile::exists(t.Path("recent.ini")));
  }

  void titlesCarryTheModifiedMarker() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    QMdiSubWindow* child = t.frame->mdiArea()->subWindowList().first();
    QVERIFY(!t.frame->isWindowModified());
    doc->SetModified();
    QVERIFY(t.frame->isWindowModified());
    QVERIFY(child->isWindowModified());
    doc->SetModified(false);
    QVERIFY(!t.frame->isWindowModified());
    QVERIFY(!child->isWindowModified());
  }

  void aDroppedDocumentOpens() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    doc->data().report.Line("dropped report");
    QVERIFY(t.frame->SaveDocumentAs(doc, t.Path("dropped.tos")));
    t.frame->CloseDocument(doc);
    QTRY_VERIFY(t.frame->documents().empty());

    auto drop = [&](const QString& file) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(file)});
      QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(t.frame.get(), &enter);
      QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(t.frame.get(), &dropped);
      return enter.isAccepted();
    };
    QVERIFY(!drop(t.Path("notes.txt")));
    QVERIFY(t.frame->documents().empty());
    QVERIFY(drop(t.Path("dropped.tos")));
    QCOMPARE(int(t.frame->documents().size()), 1);
    QCOMPARE(t.frame->activeDocument()->data().report.line(0), std::string("dropped report"));
  }

  void aSmallWindowReachesEveryMenu() {
    Frame t;
    t.frame->NewDocument();
    t.frame->resize(640, 480);
    QTRY_COMPARE(t.frame->width(), 640);
    QCoreApplication::processEvents();  // the menu bar lays itself out for the new width
    QMenuBar* bar = t.frame->menuBar();
    // The menus that do not fit are behind the bar's overflow button.
    int hidden = 0;
    for (QAction* a : bar->actions())
      if (!bar->actionGeometry(a).isValid() || bar->actionGeometry(a).right() > bar->width()) ++hidden;
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(more);
    QCOMPARE(more->isVisible(), hidden > 0);
    QVERIFY(hidden > 0);
  }

  void reportViewPagingKeys_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("where");  // top, page, end
    QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << "page";
    QTest::newRow("Page Down, Page Up") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << "top";
    QTest::newRow("End") << QList<int>{Qt::Key_End} << "end";
    QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "top";
  }

  // 2600 lines: far more than the 32760 hundredths of an inch of a short report.
  void reportViewPagingKeys() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, where);
    CTosk1Doc doc("Keys");
    for (int i = 0; i < 2600; ++i) doc.data().report.Line("line %d", i + 1);
    CTosk1View view(&doc);
    view.resize(500, 300);
    view.show();
    doc.UpdateAllViews();
    for (int key : keys) QTest::keyClick(&view, Qt::Key(key));
    QScrollBar* bar = view.verticalScrollBar();
    if (where == "top") QCOMPARE(bar->value(), 0);
    if (where == "page") QCOMPARE(bar->value(), view.viewport()->height());
    if (where == "end") {
      // The last line is on screen, at its bottom.
      const int lastBottom = 2601 * view.lineHeight() - bar->value();
      QVERIFY(lastBottom <= view.viewport()->height());
      QVERIFY(lastBottom > view.viewport()->height() - view.lineHeight());
    }
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  WindowStateTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_window_state.moc"
