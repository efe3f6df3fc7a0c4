// The file-name fields of the System pages: a name holding a control character
// (a NUL would cut the forced extension off) or an empty output name keeps the
// page open with a message and the focus on the field; sub-directories pass.
#include <QLineEdit>
#include <QtTest>

#include "shell/system_pages.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::DismissMessage;

class NameFieldTest : public QObject {
  Q_OBJECT
 private slots:
  void namesAreCheckedOnOk_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString control = "A file name cannot hold a control character.";
    QTest::newRow("output NUL") << "File name to save display and pbn" << QString("victim.conf") + QChar(0)
                                << control;
    QTest::newRow("output escape") << "File name to save display and pbn" << "a\x1b" "b" << control;
    QTest::newRow("output empty") << "File name to save display and pbn" << "" << "Please enter a file name.";
    QTest::newRow("input tab") << "Input file2" << "in\tput" << control;
    QTest::newRow("conversion newline") << "Add to pdd file" << "merged\n" << control;
    QTest::newRow("sub-directory") << "File name to save display and pbn" << "out/deals" << "";
    QTest::newRow("input may be empty") << "Input file2" << "" << "";
  }

  void namesAreCheckedOnOk() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, message);
    SettingsSet s;
    StatsSystemPage page(s);
    page.show();
    QLineEdit* field = page.FieldByLabel(label);
    QVERIFY(field);
    field->setText(text);
    QString shown;
    auto pending = DismissMessage(&shown, &page);
    page.accept();
    *pending = false;
    QCOMPARE(shown, message);
    QCOMPARE(page.result() == QDialog::Accepted, message.isEmpty());
    if (!message.isEmpty()) {
      QCOMPARE(page.focusWidget(), field);
      QCOMPARE(page.settings().run.outputBaseName, std::string("ravezidiv"));
    }
  }
};

QTEST_MAIN(NameFieldTest)
#include "tst_name_fields.moc"
