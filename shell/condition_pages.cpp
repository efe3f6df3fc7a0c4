/*
 * Builds the three seat condition pages on the SettingsPage helpers: each constructor copies its
 * record, binds every editor to a field of that copy with IntField, RadioField or CheckField, and
 * adds the page's Buttons last. The title comes from the owner through kOrdinal, whose last entry
 * serves the North-South partnership. The main page edits the two short-suit words as one radio
 * value and splits it back in AfterTransfer. The specific cards page keeps its card boxes and its
 * "none" box exclusive through signal connections.
 */
#include "shell/condition_pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/condition_catalogue.h"

namespace tosk {
namespace {

// Indexed by int(PageOwner): the seats take the first kSeats entries, and kNorthSouth, equal to
// kSeats, takes the last, so its pages read "NS hand ...".
const char* const kOrdinal[kSeats + 1] = {"first (north)", "second (south)", "third (east)",
                                 "fourth (west)", "NS"};
// Indexed by the suit number s in the loops below; the names also build object names such as
// hcp_spade and accessible names such as "ace of spades".
const char* const kSuitNames[4] = {"spade", "heart", "diamond", "club"};

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

QString MainPageTitle(PageOwner owner) {
  return QStringLiteral("%1 hand special opening conditions").arg(kOrdinal[int(owner)]);
}

QString SecondPageTitle(PageOwner owner) {
  return QStringLiteral("%1 hand specific conditions").arg(kOrdinal[int(owner)]);
}

QString SpecificPageTitle(PageOwner owner) {
  QString title = QStringLiteral("%1 hand 13 specific cards").arg(kOrdinal[int(owner)]);
  if (owner == PageOwner::kWest) title += QLatin1Char(' ');
  return title;
}

MainConditionPage::MainConditionPage(PageOwner owner, const MainPage& page, QWidget* parent)
    : SettingsPage(MainPageTitle(owner), parent), page_(page) {
  auto* top = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  top->addLayout(body);

  // Column 0 holds the row labels, columns 1 to 4 the HCP and special ranges, and columns 5 onward
  // the condition boxes.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  const QString heads[4] = {QStringLiteral("min HCP"), QStringLiteral("max HCP"),
                            QStringLiteral("min special"), QStringLiteral("max special")};
  for (int c = 0; c < 4; ++c) grid->addWidget(Heading(heads[c], this), 0, 1 + c);
  for (int b = 0; b < kBoxesPerRow; ++b)
    grid->addWidget(Heading(QStringLiteral("cond %1").arg(b + 1), this), 0, 5 + b);
  // Runs apart from `row` because the two group labels take grid rows of their own: row 0 lands on
  // grid row 2 under "must include", and row 4 lands on grid row 7 under "must exclude".
  int gridRow = 1;
  for (int row = 0; row < kMainRows; ++row) {
    if (row == 0 || row == 4) {
      auto* group = new QLabel(row == 0 ? QStringLiteral("must include") : QStringLiteral("must exclude"), this);
      QFont f = group->font();
      f.setBold(true);
      group->setFont(f);
      // Spans columns 0 to 4, the label and range columns, leaving the box columns empty.
      grid->addWidget(group, gridRow++, 0, 1, 5);
    }
    const QString n = QString::number(row + 1);
    // Minimum fields take the schema's range of the minimum, maximum fields its range of the
    // maximum, so OK checks each side as the settings file does.
    QLineEdit* hcpMin = IntField(&page_.hcpMin[row], kHcpMinRange.min, kHcpMinRange.max, "hcp_min_" + n);
    QLineEdit* hcpMax = IntField(&page_.hcpMax[row], kHcpMaxRange.min, kHcpMaxRange.max, "hcp_max_" + n);
    QLineEdit* spMin = IntField(&page_.specialMin[row], kSpecialMinRange.min, kSpecialMinRange.max,
                                "special_min_" + n);
    QLineEdit* spMax = IntField(&page_.specialMax[row], kSpecialMaxRange.min, kSpecialMaxRange.max,
                                "special_max_" + n);
    grid->addWidget(Label(QStringLiteral("row %1").arg(row + 1), hcpMin), gridRow, 0);
    grid->addWidget(hcpMin, gridRow, 1);
    grid->addWidget(hcpMax, gridRow, 2);
    grid->addWidget(spMin, gridRow, 3);
    grid->addWidget(spMax, gridRow, 4);
    // Boxes(row) points at that row's kBoxesPerRow words; the editors are named by 1-based row and
    // box, e.g. box_3_2.
    int32_t* boxes = page_.Boxes(row);
    for (int b = 0; b < kBoxesPerRow; ++b)
      grid->addWidget(IntField(&boxes[b], kBoxRange.min, kBoxRange.max,
                               QStringLiteral("box_%1_%2").arg(row + 1).arg(b + 1)),
                      gridRow, 5 + b);
    ++gridRow;
  }
  auto* left = new QVBoxLayout;
  left->addLayout(grid);
  left->addWidget(new QLabel(QStringLiteral("enter o for no conditions"), this));
  left->addWidget(new QLabel(QStringLiteral("Must  exclude have priority over must include"), this));
  left->addWidget(new QLabel(QStringLiteral("if a hand satisfy both conditions it is excluded"), this));
  auto* shortSuits = new QGroupBox(this);
  auto* ss = new QHBoxLayout(shortSuits);
  auto* ssGroup = new QButtonGroup(this);
  // "5,3,1" wins when both words are set: shortSuits531 = 1 and shortSuitsAuto = 1 give 1; only
  // auto set gives 2; neither gives 0.
  shortSuitChoice_ = page_.shortSuits531 == 1 ? 1 : (page_.shortSuitsAuto == 1 ? 2 : 0);
  // Created in the order 531, 321, auto, while the bound values are 1, 0, 2; the button group
  // makes them exclusive.
  QRadioButton* r531 = RadioField(&shortSuitChoice_, 1, QStringLiteral("5,3,1 for short suits"));
  QRadioButton* r321 = RadioField(&shortSuitChoice_, 0, QStringLiteral("3,2,1 for short suits"));
  QRadioButton* rAuto = RadioField(&shortSuitChoice_, 2, QStringLiteral("auto for short suits"));
  for (QRadioButton* r : {r531, r321, rAuto}) {
    ssGroup->addButton(r);
    ss->addWidget(r);
  }
  left->addWidget(shortSuits);
  body->addLayout(left);

  auto* list = new QListWidget(this);
  int count = 0;
  const char* const* labels = OpeningConditionTexts(&count);
  for (int i = 0; i < count; ++i) list->addItem(QString::fromLatin1(labels[i]));
  // Narrow enough for the page to fit a 1024-pixel screen; long entries wrap.
  list->setWordWrap(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
  // A reference list of the opening conditions, not an editor, so it stays out of the tab order.
  list->setFocusPolicy(Qt::NoFocus);
  body->addWidget(list);

  top->addWidget(Buttons());
}

// Inverse of the split in the constructor: 1 sets only shortSuits531, 2 only shortSuitsAuto, 0
// clears both, so a record that held both words leaves with "5,3,1" alone.
void MainConditionPage::AfterTransfer() {
  page_.shortSuits531 = shortSuitChoice_ == 1 ? 1 : 0;
  page_.shortSuitsAuto = shortSuitChoice_ == 2 ? 1 : 0;
}

// Three columns: the HCP and suit-length groups stacked on the left, the suit counts in the
// middle, the selection mode on the right.
SecondConditionPage::SecondConditionPage(PageOwner owner, const SecondPage& page, QWidget* parent)
    : SettingsPage(SecondPageTitle(owner), parent), page_(page) {
  auto* top = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  top->addLayout(columns);

  // Both ends of a pair share one range; object names get _min and _max suffixes, e.g.
  // hcp_spade_min.
  auto rangeRow = [this](QGridLayout* grid, int row, const QString& label, int32_t* lo,
                         int32_t* hi, PageRange range, const QString& name) {
    QLineEdit* a = IntField(lo, range.min, range.max, name + "_min");
    QLineEdit* b = IntField(hi, range.min, range.max, name + "_max");
    grid->addWidget(Label(label, a), row, 0);
    grid->addWidget(a, row, 1);
    grid->addWidget(b, row, 2);
  };
  // Row 0 of each group holds the min and max headings, so data rows start at 1.
  auto headed = [this](const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(Heading(QStringLiteral("min"), box), 0, 1);
    grid->addWidget(Heading(QStringLiteral("max"), box), 0, 2);
    return std::make_pair(box, grid);
  };

  auto [hcpBox, hcp] = headed(QStringLiteral("HCP"));
  for (int s = 0; s < kSuits; ++s)
    rangeRow(hcp, 1 + s, QString::fromLatin1(kSuitNames[s]), &page_.suitHcpMin[s],
             &page_.suitHcpMax[s], kSuitHcpRange, QStringLiteral("hcp_%1").arg(kSuitNames[s]));
  // Grid row 5, just after the four suit rows 1 to 4.
  rangeRow(hcp, 5, QStringLiteral("total all 13 cards"), &page_.hcpMin, &page_.hcpMax,
           kTotalHcpRange, QStringLiteral("hcp_total"));

  auto [lengthBox, length] = headed(QStringLiteral("length of suit"));
  for (int s = 0; s < kSuits; ++s)
    rangeRow(length, 1 + s, QString::fromLatin1(kSuitNames[s]), &page_.suitLengthMin[s],
             &page_.suitLengthMax[s], kSuitLengthRange,
             QStringLiteral("length_%1").arg(kSuitNames[s]));
  auto* left = new QVBoxLayout;
  left->addWidget(hcpBox);
  left->addWidget(lengthBox);
  columns->addLayout(left);

  auto [countBox, counts] = headed(QStringLiteral("number of suits of length"));
  // Lengths 0 to 9 occupy grid rows 1 to 10, named suits_of_length_0 to suits_of_length_9.
  for (int k = 0; k < 10; ++k)
    rangeRow(counts, 1 + k, QStringLiteral("length %1").arg(k), &page_.suitsOfLengthMin[k],
             &page_.suitsOfLengthMax[k], kSuitsOfLengthRange, QStringLiteral("suits_of_length_%1").arg(k));
  columns->addWidget(countBox);

  auto* mode = new QGroupBox(QStringLiteral("Select one condition"), this);
  auto* modeLayout = new QVBoxLayout(mode);
  auto* modeGroup = new QButtonGroup(this);
  const char* modes[3] = {"select all remaining hands", "select no other hands",
                          "use the current page to select hand"};
  for (int m = 0; m < 3; ++m) {
    // The stored mode is the index into `modes`: 0 selects all remaining hands, 2 uses this page.
    QRadioButton* r = RadioField(&page_.mode, m, QString::fromLatin1(modes[m]));
    modeGroup->addButton(r);
    modeLayout->addWidget(r);
  }
  modeLayout->addStretch();
  columns->addWidget(mode);
  top->addWidget(Buttons());
}

SpecificCardsPage::SpecificCardsPage(PageOwner owner, const SpecificCards& cards, QWidget* parent)
    : SettingsPage(SpecificPageTitle(owner), parent), cards_(cards) {
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // One row per suit and one column per rank, the rank letters heading the columns.
  for (int r = 0; r < kRanks; ++r)
    grid->addWidget(Heading(QString(QLatin1Char(kRankLetters[r])), this), 0, 1 + r);
  for (int s = 0; s < kSuits; ++s) {
    grid->addWidget(new QLabel(QString::fromLatin1(kSuitNames[s]), this), 1 + s, 0);
    for (int r = 0; r < kRanks; ++r) {
      QCheckBox* box = CheckField(&cards_.flag[CardIndex(s, r)], QString());
      box->setObjectName(QStringLiteral("card_%1%2").arg(kSuitLetters[s]).arg(kRankLetters[r]));
      box->setToolTip(QStringLiteral("%1%2").arg(kSuitLetters[s]).arg(kRankLetters[r]));
      // A screen reader says "ace of spades", not "check box".
      static const char* const kRankNames[kRanks] = {"ace", "king", "queen", "jack", "ten", "nine", "eight",
                                                     "seven", "six", "five", "four", "three", "two"};
      // For r = 0 and s = 0 this gives "ace of spades".
      box->setAccessibleName(QStringLiteral("%1 of %2s").arg(kRankNames[r], kSuitNames[s]));
      grid->addWidget(box, 1 + s, 1 + r, Qt::AlignCenter);
    }
  }
  top->addLayout(grid);
  QCheckBox* none = CheckField(&cards_.doNotSelect, QStringLiteral("Do not select any cards"));
  top->addWidget(none);
  // Cards and "Do not select any cards" exclude each other: ticking one side
  // clears the other, so the page never shows both.
  for (int card = 0; card < kSuits * kRanks; ++card) {
    // EditorOf returns the widget bound to that field, which CheckField made a QCheckBox.
    auto* box = static_cast<QCheckBox*>(EditorOf(&cards_.flag[card]));
    connect(box, &QCheckBox::toggled, none, [none](bool on) {
      if (on) none->setChecked(false);
    });
  }
  // Clearing each card fires its toggled(false), which the card lambda ignores, and a card
  // unchecking this box reaches the early return, so the two sides never set each other off in a
  // loop.
  connect(none, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return;
    for (int card = 0; card < kSuits * kRanks; ++card)
      static_cast<QCheckBox*>(EditorOf(&cards_.flag[card]))->setChecked(false);
  });
  top->addWidget(Buttons());
}

}  // namespace tosk
