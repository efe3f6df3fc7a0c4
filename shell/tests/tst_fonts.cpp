// The two font commands end to end on a machine without "Courier New": the
// dialogs open on the stand-in, an unchanged choice stores nothing new, a new
// face is stored with the pitch and style it really has, and the display font
// with its colour is applied only when both dialogs are accepted.
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QtTest>

#include "shell/font_choice.h"
#include "shell/tosk_view.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::WhenModal;

namespace {

// Selects `family` in the dialog's list of faces as a click would.
bool PickFamily(QFontDialog* dialog, const QString& family) {
  for (QListView* list : dialog->findChildren<QListView*>()) {
    QAbstractItemModel* model = list->model();
    for (int r = 0; model && r < model->rowCount(); ++r)
      if (model->index(r, 0).data().toString() == family) {
        list->setCurrentIndex(model->index(r, 0));
        return true;
      }
  }
  return false;
}

struct Answers {
  QString openedOn;     // the face the font dialog opened on
  double openedSize = 0;
  bool picked = true;
  bool colourShown = false;
};

// Answers the font dialog (picking `family` when given, then OK) and the colour
// dialog after it (OK or Cancel).
void AnswerDialogs(Answers* a, const QString& family, double points, bool acceptColour) {
  WhenModal([=](QWidget* w) {
    auto* dialog = qobject_cast<QFontDialog*>(w);
    if (!dialog) return;
    a->openedOn = QFontInfo(dialog->currentFont()).family();
    a->openedSize = dialog->currentFont().pointSizeF();
    if (!family.isEmpty()) a->picked = PickFamily(dialog, family);
    QCoreApplication::processEvents();  // the pick settles before the next click
    if (points > 0) {
      QFont f = dialog->currentFont();
      f.setPointSizeF(points);
      dialog->setCurrentFont(f);
    }
    WhenModal(
        [=](QWidget* next) {
          if (auto* colour = qobject_cast<QColorDialog*>(next)) {
            a->colourShown = true;
            if (acceptColour) {
              colour->setCurrentColor(QColor(200, 0, 0));
              colour->accept();
            } else {
              colour->reject();
            }
          }
        },
        dialog);
    dialog->accept();
  });
}

}  // namespace

class FontTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (QFontDatabase::hasFamily("Courier New")) QSKIP("this machine has Courier New");
    QVERIFY(QFontDatabase::hasFamily("Liberation Mono"));
  }

  void theViewDrawsAMissingFaceWithTheStandIn() {
    const QFont font = DisplayQFont(DisplayFont{}, 96);
    QCOMPARE(QFontInfo(font).family(), QString("Liberation Mono"));
    QVERIFY(QFontInfo(font).fixedPitch());
  }

  void displayFontCommand_data() {
    QTest::addColumn<QString>("family");  // picked in the dialog; empty: left as opened
    QTest::addColumn<double>("points");   // set in the dialog; 0: left as opened
    QTest::addColumn<bool>("acceptColour");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<bool>("modified");
    QTest::newRow("OK, OK on what was there") << "" << 0.0 << true << "Courier New" << 13 << 0x30 << true;
    QTest::newRow("another fixed face") << "DejaVu Sans Mono" << 0.0 << true << "DejaVu Sans Mono" << 13 << 0x31
                                        << true;
    QTest::newRow("a larger size") << "" << 14.0 << true << "Courier New" << 19 << 0x30 << true;
    QTest::newRow("colour cancelled") << "DejaVu Sans Mono" << 14.0 << false << "Courier New" << 13 << 0x30
                                      << false;
  }

  void displayFontCommand() {
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, acceptColour);
    test::Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    doc->SetModified(false);
    Answers a;
    AnswerDialogs(&a, family, points, acceptColour);
    t.frame->FindAction("Option", "&Font for Display")->trigger();
    QCOMPARE(a.openedOn, QString("Liberation Mono"));
    QVERIFY(std::abs(a.openedSize - 13 * 0.72) < 0.6);
    QVERIFY(a.picked);
    QVERIFY(a.colourShown);
    const DisplayFont& f = doc->data().font;
    QTEST(QString::fromStdString(f.face), "face");
    QTEST(int(f.height), "height");
    QTEST(int(f.pitchAndFamily), "pitch");
    QCOMPARE(int(f.italic), 0);  // no style the user did not choose
    QTEST(doc->modified(), "modified");
    QCOMPARE(f.color == (200u | 0u << 8 | 0u << 16), acceptColour);
  }

  void printerFontCommand_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("twips");
    QTest::newRow("OK on what was there") << "" << 0.0 << "Courier New" << 140;
    QTest::newRow("20 points") << "" << 20.0 << "Courier New" << 200;
    QTest::newRow("another fixed face") << "DejaVu Sans Mono" << 0.0 << "DejaVu Sans Mono" << 140;
  }

  void printerFontCommand() {
    QFETCH(QString, family);
    QFETCH(double, points);
    test::Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    Answers a;
    AnswerDialogs(&a, family, points, true);
    t.frame->FindAction("Option", "Printer Fone")->trigger();
    QCOMPARE(a.openedOn, QString("Liberation Mono"));
    QVERIFY(!a.colourShown);
    const PrinterFont& f = doc->printerFont();
    QTEST(f.face, "face");
    QTEST(f.heightTwips, "twips");
    QVERIFY(!f.italic);
    QCOMPARE(f.weight, int(QFont::Normal));
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FontTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_fonts.moc"
