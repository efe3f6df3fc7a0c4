// The settings pages: copy in, range check on OK with the message and the focus
// on the field, copy back only on OK, Cancel changes nothing.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "shell/condition_pages.h"
#include "shell/file_utility_dlg.h"
#include "shell/settings_scope.h"
#include "shell/system_pages.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::DismissMessage;
using tosk::test::Frame;
using tosk::test::WhenModal;

namespace {

// Types `text` into `field` and presses OK; returns the message shown, if any.
QString PressOk(SettingsPage& page, QLineEdit* field, const QString& text) {
  field->setText(text);
  QString message;
  auto pending = DismissMessage(&message, &page);
  page.accept();
  // No message box came: stop the poll before it could answer a later one.
  *pending = false;
  return message;
}

QLineEdit* Named(QWidget& w, const QString& name) { return w.findChild<QLineEdit*>(name); }

}  // namespace

class PageTest : public QObject {
  Q_OBJECT
 private slots:
  // The page opens with 123456, inside 2000..500000000, so any later change to the stored value
  // can only come from a successful OK.
  void firstHandCountIsCheckedOnOk() {
    SettingsSet s;
    s.run.firstHandCount = 123456;
    StatsSystemPage page(s);
    page.show();
    QLineEdit* field = page.FieldByLabel("Enter number of first hand requested");
    QVERIFY(field);
    QCOMPARE(field->text(), QString("123456"));

    // 1999 is one below the lowest allowed value, 2000, so OK must refuse it, leave the dialog
    // open and keep the stored 123456.
    QString message = PressOk(page, field, "1999");
    QCOMPARE(message, QString("Please enter an integer between 2000 and 500000000."));
    QVERIFY(page.isVisible());
    QVERIFY(page.result() != QDialog::Accepted);
    QCOMPARE(page.focusWidget(), field);
    // The settings still hold the old value because a refused OK copies nothing back.
    QCOMPARE(page.settings().run.firstHandCount, 123456);

    // Text that is not a number gets the shorter message, which carries no range.
    QCOMPARE(PressOk(page, field, "abc"), QString("Please enter an integer."));
    QVERIFY(page.isVisible());

    // 2000, the lowest allowed value, is accepted: the bound is inclusive, so the dialog closes
    // and the value is copied back.
    QCOMPARE(PressOk(page, field, "2000"), QString());
    QCOMPARE(page.result(), int(QDialog::Accepted));
    QVERIFY(!page.isVisible());
    QCOMPARE(page.settings().run.firstHandCount, 2000);
  }

  // Walks the table RunSettingsIntFields returns and, for each row, tries one past each bound and
  // then the maximum itself.
  void everyStatisticsFieldHasItsRange() {
    int count = 0;
    const tosk::IntField* fields = RunSettingsIntFields(&count);
    for (int i = 0; i < count; ++i) {
      // A fresh page each round, because the accepted OK at the end of the round closes the page.
      StatsSystemPage page{SettingsSet{}};
      page.show();
      QLineEdit* field = page.FieldByLabel(fields[i].label);
      QVERIFY2(field, fields[i].label);
      // Widening to int64_t first keeps max + 1 and min - 1 from overflowing when a bound sits at
      // the edge of int.
      QVERIFY(!PressOk(page, field, QString::number(int64_t(fields[i].max) + 1)).isEmpty());
      QVERIFY(!PressOk(page, field, QString::number(int64_t(fields[i].min) - 1)).isEmpty());
      QCOMPARE(PressOk(page, field, QString::number(fields[i].max)), QString());
      // The row's pointer to member picks which run setting must now hold the maximum.
      QCOMPARE(page.settings().run.*fields[i].member, fields[i].max);
    }
  }

  void statisticsPageCarriesNamesAndFlags() {
    SettingsSet s;
    s.run.outputBaseName = "base";
    s.files.addTo = "merged";
    // Index 2 is the third input name; the page's labels count from 1, so it shows under "Input
    // file3".
    s.dd.inputFile[2] = "third";
    s.dd.rotateTwo = 1;
    StatsSystemPage page(s);
    page.show();
    QCOMPARE(page.FieldByLabel("File name to save display and pbn")->text(), QString("base"));
    QCOMPARE(page.FieldByLabel("Add to pdd file")->text(), QString("merged"));
    QCOMPARE(page.FieldByLabel("Input file3")->text(), QString("third"));
    page.FieldByLabel("File name to save display and pbn")->setText("out/new");
    // The check boxes are found by their visible text; one is cleared, another ticked, and both
    // changes must reach the settings on OK.
    for (QCheckBox* b : page.findChildren<QCheckBox*>()) {
      if (b->text() == "Rotate hand do 2 times") {
        QVERIFY(b->isChecked());
        b->setChecked(false);
      }
      if (b->text() == "two inclusive 16 situation each ignore 2nd and 4th HCP range") b->setChecked(true);
    }
    // accept() is called directly, because none of these values fails a range check.
    page.accept();
    QCOMPARE(page.result(), int(QDialog::Accepted));
    QCOMPARE(page.settings().run.outputBaseName, std::string("out/new"));
    QCOMPARE(page.settings().dd.rotateTwo, 0);
    QCOMPARE(page.settings().run.inclusive16Mode, 1);
  }

  void doubleDummyPageChecksTrickRanges() {
    SettingsSet s;
    s.dd.maxTricksEW = 11;
    DdSystemPage page(s);
    page.show();
    QLineEdit* ewMax = Named(page, "ew_max_tricks");
    QCOMPARE(ewMax->text(), QString("11"));
    // 14 is one above the 13 tricks a side can take, so OK refuses it and puts the focus back on
    // the field.
    QCOMPARE(PressOk(page, ewMax, "14"), QString("Please enter an integer between 0 and 13."));
    QCOMPARE(page.focusWidget(), ewMax);
    QCOMPARE(PressOk(page, ewMax, "13"), QString());
    QCOMPARE(page.settings().dd.maxTricksEW, 13);
    QStringList boxes;
    for (QCheckBox* b : page.findChildren<QCheckBox*>()) boxes << b->text();
    // Each text must match some check box's text exactly, character for character.
    for (const char* label : {"Rotate hand do 4 timess", "8 check box", "partial", "grand slam"})
      QVERIFY2(boxes.contains(label), label);
  }

  // No Alt letter leads to two places on one page: field labels, check boxes,
  // radio buttons and the OK and Cancel buttons together.
  void noAltLetterIsUsedTwiceOnAPage() {
    SettingsSet s;
    // The pages differ in type but are all dialogs, so one vector of QDialog owners holds them and
    // deletes them at the end of the test.
    std::vector<std::unique_ptr<QDialog>> pages;
    pages.push_back(std::make_unique<StatsSystemPage>(s));
    pages.push_back(std::make_unique<DdSystemPage>(s));
    pages.push_back(std::make_unique<FilesSystemPage>(s));
    pages.push_back(std::make_unique<CSolveNamesPage>(SolveNames{}));
    pages.push_back(std::make_unique<MainConditionPage>(PageOwner::kNorth, s.seats[0].main));
    pages.push_back(std::make_unique<SecondConditionPage>(PageOwner::kNorth, s.seats[0].second));
    pages.push_back(std::make_unique<SpecificCardsPage>(PageOwner::kNorth, s.seats[0].specific));
    pages.push_back(std::make_unique<CFileUtilityDlg>(s.files, std::string(), ReportBuffer()));
    for (const auto& page : pages) {
      QStringList texts;
      // Only labels with a buddy count: an ampersand on a label without one moves the focus
      // nowhere.
      for (QLabel* l : page->findChildren<QLabel*>())
        if (l->buddy()) texts << l->text();
      for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) texts << b->text();
      // Maps each lower-case letter to the first text that used it, so a failure can name both
      // texts.
      QMap<QChar, QString> seen;
      for (const QString& text : texts) {
        // Stopping one short of the end ignores a trailing ampersand, which has no letter after
        // it.
        for (int i = 0; i + 1 < text.size(); ++i) {
          if (text[i] != QLatin1Char('&')) continue;
          // A doubled ampersand is a literal one and skips both characters; in "Save && &Quit" the
          // pair is passed over and the marked letter is q.
          if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
          }
          // Lower-cased because Alt+E and Alt+e are the same key.
          const QChar c = text[i + 1].toLower();
          QVERIFY2(!seen.contains(c), qPrintable(page->windowTitle() + ": Alt+" + c + " on \"" + seen.value(c) +
                                                 "\" and \"" + text + "\""));
          seen.insert(c, text);
          // Only the first marked letter of a text is checked.
          break;
        }
      }
    }
  }

  void fileConversionPageCopiesNames() {
    SettingsSet s;
    FilesSystemPage page(s);
    // The page is never shown: the fields are filled from the settings when the page is built.
    QCOMPARE(page.FieldByLabel("Input pbn file")->text(), QString("ZORpbn1"));
    // The field labelled "Input gdd file" is stored in files.input3.
    page.FieldByLabel("Input gdd file")->setText("g2");
    page.accept();
    QCOMPARE(page.settings().files.input3, std::string("g2"));
  }

  void mainConditionPageRangesAndTitles() {
    QCOMPARE(MainPageTitle(PageOwner::kNorth), QString("first (north) hand special opening conditions"));
    QCOMPARE(SecondPageTitle(PageOwner::kSouth), QString("second (south) hand specific conditions"));
    QCOMPARE(MainPageTitle(PageOwner::kNorthSouth), QString("NS hand special opening conditions"));
    // The titles are compared exactly, character for character, for each owner.
    QCOMPARE(SpecificPageTitle(PageOwner::kWest), QString("fourth (west) hand 13 specific cards "));
    QCOMPARE(SpecificPageTitle(PageOwner::kEast), QString("third (east) hand 13 specific cards"));

    MainPage rec = DefaultMainPage();
    // Object names count from 1, row then column: includeBoxes[0][2] shows in box_1_3, [3][7] in
    // box_8_8 and hcpMax[4] in hcp_max_5.
    rec.includeBoxes[0][2] = 160;
    rec.excludeBoxes[3][7] = 8;
    rec.hcpMax[4] = 12;
    MainConditionPage page(PageOwner::kEast, rec);
    page.show();
    QCOMPARE(page.windowTitle(), QString("third (east) hand special opening conditions"));
    QCOMPARE(Named(page, "box_1_3")->text(), QString("160"));
    QCOMPARE(Named(page, "box_8_8")->text(), QString("8"));
    QCOMPARE(Named(page, "hcp_max_5")->text(), QString("12"));
    // Each case enters a bad value, expects OK to refuse it and focus that field, then leaves a
    // good value. Later cases therefore fail only on their own field.
    struct {
      const char* field;
      const char* bad;
      const char* good;
    } cases[] = {{"hcp_max_2", "38", "-1"}, {"hcp_min_3", "-1", "0"}, {"special_max_4", "10000", "-1"},
                 {"special_min_6", "-1", "9999"}, {"box_7_1", "10000", "4013"}};
    for (const auto& c : cases) {
      QLineEdit* f = Named(page, c.field);
      QVERIFY2(!PressOk(page, f, c.bad).isEmpty(), c.field);
      QCOMPARE(page.focusWidget(), f);
      f->setText(c.good);
    }
    for (QRadioButton* r : page.findChildren<QRadioButton*>())
      if (r->text() == "5,3,1 for short suits") r->setChecked(true);
    page.accept();
    QCOMPARE(page.result(), int(QDialog::Accepted));
    // The good values come back by index minus one: hcp_max_2 in hcpMax[1], special_min_6 in
    // specialMin[5] and box_7_1 in Boxes(6)[0].
    QCOMPARE(page.page().hcpMax[1], -1);
    QCOMPARE(page.page().specialMin[5], 9999);
    QCOMPARE(page.page().Boxes(6)[0], 4013);
    QCOMPARE(page.page().shortSuits531, 1);
    QStringList labels;
    for (QLabel* l : page.findChildren<QLabel*>()) labels << l->text();
    for (const char* t : {"must include", "must exclude", "enter o for no conditions",
                          "Must  exclude have priority over must include",
                          "if a hand satisfy both conditions it is excluded"})
      QVERIFY2(labels.contains(t), t);
  }

  void systemPageFieldsSayWhatTheyDoAndTheirRange() {
    SettingsSet s;
    StatsSystemPage stats(s);
    const QString tip = stats.FieldByLabel("Enter number of first hand requested")->toolTip();
    // The tooltip must state the range as "2000..500000000" and be longer than 20 characters, so
    // it says more than the range alone.
    QVERIFY2(tip.contains("2000..500000000") && tip.size() > 20, qPrintable(tip));
    DdSystemPage dd(s);
    FilesSystemPage files(s);
    // Every line edit on the three pages needs a tooltip; a failure names the page title and the
    // field's object name.
    for (QDialog* page : std::initializer_list<QDialog*>{&stats, &dd, &files})
      for (QLineEdit* edit : page->findChildren<QLineEdit*>())
        QVERIFY2(!edit->toolTip().isEmpty(), qPrintable(page->windowTitle() + ": " + edit->objectName()));
    // Alt and a letter reach the fields: no two labels share a letter.
    QSet<QChar> letters;
    int marked = 0;
    for (QLabel* l : stats.findChildren<QLabel*>()) {
      const int amp = l->text().indexOf('&');
      // Labels with no ampersand or no buddy are not counted as marked.
      if (amp < 0 || !l->buddy()) continue;
      ++marked;
      letters << l->text()[amp + 1].toLower();
    }
    QVERIFY(marked >= 10);
    // The set's size equals the count only if no two marked labels share a letter.
    QCOMPARE(letters.size(), marked);
    stats.show();
    stats.activateWindow();
    // Key clicks go to the active window, so the test waits until the page is actually active
    // before pressing Alt+E.
    QVERIFY(QTest::qWaitForWindowActive(&stats));
    QTest::keyClick(&stats, Qt::Key_E, Qt::AltModifier);  // "&Enter number of first hand requested"
    QCOMPARE(QApplication::focusWidget(), stats.FieldByLabel("Enter number of first hand requested"));
  }

  void mainConditionPageFitsA1024PixelScreen() {
    MainConditionPage page(PageOwner::kNorth, DefaultMainPage());
    page.show();
    // The window frame takes a few pixels of its own.
    QVERIFY2(page.minimumSizeHint().width() <= 1000, qPrintable(QString::number(page.minimumSizeHint().width())));
    QVERIFY(page.width() <= 1000);
  }

  void secondPageAndSpecificCards() {
    SecondPage second = DefaultSecondPage();
    second.suitLengthMax[1] = 5;
    SecondConditionPage page(PageOwner::kNorth, second);
    page.show();
    // Index 1 of suitLengthMax is the hearts field on this page.
    QCOMPARE(Named(page, "length_heart_max")->text(), QString("5"));
    // 14 is more than the 13 cards of a suit, so OK refuses it.
    QVERIFY(!PressOk(page, Named(page, "length_heart_max"), "14").isEmpty());
    Named(page, "length_heart_max")->setText("6");
    for (QRadioButton* r : page.findChildren<QRadioButton*>())
      if (r->text() == "use the current page to select hand") r->setChecked(true);
    page.accept();
    QCOMPARE(page.page().suitLengthMax[1], 6);
    // The radio button chosen above is stored as mode kUseRanges.
    QCOMPARE(page.page().mode, int(kUseRanges));

    SpecificCards cards = DefaultSpecificCards();
    cards.flag[CardIndex(kHearts, 3)] = 1;
    SpecificCardsPage c13(PageOwner::kNorth, cards);
    // 53 check boxes: one per card, 52 in all, plus "Do not select any cards".
    QCOMPARE(c13.findChildren<QCheckBox*>().size(), 53);
    // CardIndex(kHearts, 3) ticks the jack of hearts, the box named card_HJ.
    QVERIFY(c13.findChild<QCheckBox*>("card_HJ")->isChecked());
    // Each card box is named for a screen reader; no two alike.
    QCOMPARE(c13.findChild<QCheckBox*>("card_HJ")->accessibleName(), QString("jack of hearts"));
    QSet<QString> spoken;
    for (QCheckBox* b : c13.findChildren<QCheckBox*>())
      if (b->objectName().startsWith("card_")) spoken << b->accessibleName();
    QCOMPARE(spoken.size(), 52);
    c13.findChild<QCheckBox*>("card_SA")->setChecked(true);
    // "Do not select any cards" is cleared before OK, so doNotSelect must come back as 0.
    for (QCheckBox* b : c13.findChildren<QCheckBox*>())
      if (b->text() == "Do not select any cards") b->setChecked(false);
    c13.accept();
    QCOMPARE(c13.cards().flag[CardIndex(kSpades, 0)], 1);
    QCOMPARE(c13.cards().flag[CardIndex(kHearts, 3)], 1);
    QCOMPARE(c13.cards().doNotSelect, 0);

    // A ticked card clears "Do not select any cards"; ticking that clears the cards.
    SpecificCardsPage mutual(PageOwner::kSouth, DefaultSpecificCards());
    QCheckBox* none = nullptr;
    for (QCheckBox* b : mutual.findChildren<QCheckBox*>())
      if (b->text() == "Do not select any cards") none = b;
    QVERIFY(none);
    // setChecked only sets the starting state; the clearing of one by the other is then driven
    // through click(), as a user would do it.
    none->setChecked(true);
    mutual.findChild<QCheckBox*>("card_DQ")->click();
    QVERIFY(!none->isChecked());
    mutual.findChild<QCheckBox*>("card_C2")->click();
    // Ticking "Do not select any cards" must clear both cards ticked before it, DQ and C2.
    none->click();
    QVERIFY(none->isChecked());
    for (QCheckBox* b : mutual.findChildren<QCheckBox*>())
      if (b->objectName().startsWith("card_")) QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
  }

  // Through the menu command: OK copies back, Cancel leaves everything alone.
  void menuCommandCopiesBackOnlyOnOk() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    // The callback runs on the modal page that the next menu command opens; it edits two fields
    // and then cancels.
    WhenModal([](QWidget* w) {
      auto* page = static_cast<SettingsPage*>(w);
      page->FieldByLabel("Enter number of first hand requested")->setText("5000");
      page->FieldByLabel("File name to save display and pbn")->setText("changed");
      page->reject();
    });
    t.frame->OnStatsSystemPage();
    // 1000000 is the value the new document started with; Cancel kept it.
    QCOMPARE(doc->data().settings.run.firstHandCount, 1000000);
    // The output base name lives in the application's shared settings, not in the document, so a
    // single page writes to both places.
    QCOMPARE(t.app.shared.run.outputBaseName, std::string("ravezidiv"));
    QVERIFY(!doc->modified());

    WhenModal([](QWidget* w) {
      auto* page = static_cast<SettingsPage*>(w);
      page->FieldByLabel("Enter number of first hand requested")->setText("5000");
      page->FieldByLabel("File name to save display and pbn")->setText("changed");
      page->accept();
    });
    t.frame->OnStatsSystemPage();
    QCOMPARE(doc->data().settings.run.firstHandCount, 5000);
    QCOMPARE(t.app.shared.run.outputBaseName, std::string("changed"));
    // Only the accepted page marks the document modified.
    QVERIFY(doc->modified());
  }

  void cancelLeavesEveryPageAlone() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    // The snapshot joins the document's settings with the shared ones and serializes the result,
    // so a single string compare covers both.
    const std::string before = [&] {
      Document d = doc->data();
      d.settings = Compose(doc->data().settings, t.app.shared);
      return SerializeDocument(d);
    }();
    // Sets every field to "7" and flips every check box, so a page that copied back on Cancel
    // would show up in the compare.
    auto editAndCancel = [](QWidget* w) {
      for (QLineEdit* e : w->findChildren<QLineEdit*>()) e->setText("7");
      for (QCheckBox* b : w->findChildren<QCheckBox*>()) b->toggle();
      static_cast<QDialog*>(w)->reject();
    };
    // Five owners with three pages each; the NS owner has no page 2, so 14 condition pages open.
    for (int owner = 0; owner < 5; ++owner)
      for (int which = 0; which < 3; ++which) {
        if (owner == int(PageOwner::kNorthSouth) && which == 2) continue;
        // Armed again before each command, one callback per dialog.
        WhenModal(editAndCancel);
        t.frame->OnConditionPage(owner, which);
      }
    WhenModal(editAndCancel);
    t.frame->OnDdSystemPage();
    WhenModal(editAndCancel);
    t.frame->OnFilesSystemPage();
    Document after = doc->data();
    after.settings = Compose(doc->data().settings, t.app.shared);
    QVERIFY(SerializeDocument(after) == before);
    // Values the document file does not carry.
    QCOMPARE(t.app.shared.dd.minTricksNS, 0);
    QCOMPARE(t.app.shared.dd.maxTricksEW, 13);
    QCOMPARE(t.app.shared.dd.noGame, 0);
    QCOMPARE(t.app.shared.dd.allowGameEW, 1);
    QCOMPARE(t.app.shared.run.inclusive16Mode, 0);
    QVERIFY(!doc->modified());
  }

  void eastPagesAreSharedNorthPagesBelongToTheDocument() {
    Frame t;
    CTosk1Doc* a = t.frame->NewDocument();
    auto setBox = [](QWidget* w) {
      auto* page = static_cast<SettingsPage*>(w);
      page->findChild<QLineEdit*>("box_1_1")->setText("18");
      page->accept();
    };
    // Both pages set box_1_1 to 18 while the first document is active.
    WhenModal(setBox);
    t.frame->OnConditionPage(int(PageOwner::kEast), 0);
    WhenModal(setBox);
    t.frame->OnConditionPage(int(PageOwner::kNorth), 0);
    CTosk1Doc* b = t.frame->NewDocument();
    SettingsSet seenByB = Compose(b->data().settings, t.app.shared);
    // The second document sees the east value through the shared settings but its own north value,
    // which is still 0.
    QCOMPARE(seenByB.seats[kEast].main.includeBoxes[0][0], 18);
    QCOMPARE(seenByB.seats[kNorth].main.includeBoxes[0][0], 0);
    // The first document keeps the north value it was given.
    QCOMPARE(Compose(a->data().settings, t.app.shared).seats[kNorth].main.includeBoxes[0][0], 18);
  }
};

int main(int argc, char** argv) {
  // The tests run without a display unless the environment already names a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PageTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_pages.moc"
