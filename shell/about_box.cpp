#include "shell/about_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/toolbar_icons.h"

namespace tosk {

QStringList AboutLines() {
  return {
      QString(),
      QStringLiteral("This program consists of three functions.  1. To calculate statistics for bridge hands  2. To generate hands 3. Use double dummy data base"),
      QStringLiteral("To calculate statisics select run get statistic under bridge program, or click the red R in the tool bar."),
      QStringLiteral("For hand one (north) your can enter specific 13 cards.  This option will override other conditions"),
      QStringLiteral("If you do not enter 13 cards you can enter conditions in two more selection dialog"),
      QStringLiteral("1. hand 1 condition1  gives you a wide range of choices of special conditions base on HCP and length of suits"),
      QStringLiteral("The first 4 rows are for inclusive conditions and the second 4 rows are for exclusive conditions"),
      QStringLiteral("Each row allows you to limit the HCP of the hand by lower and upper limits (first two column)"),
      QStringLiteral("The next two row of 8 boxes allows the entry of up to 8 conditions and all must be true for the condition"),
      QStringLiteral("enter 0 for no condition "),
      QStringLiteral("Exclusive conditions has highest priority over inclusive condition . "),
      QStringLiteral("A hand is excluded if it satisfied both inclusive and exclusive conditions."),
      QStringLiteral("2. If the hand is not included or excluded by condition 1 then it will be screened again in the second dialog to see if it should be included."),
      QStringLiteral("Most of the time you do not need to use the second condition.."),
      QStringLiteral("Hnads are selected N S E and W in that order. Please put conditions hardest to satisfy for north."),
      QStringLiteral("Double dummy file can be in text format or binary format. The binary format is at least 5 times faster but you cannot view the file using a text editor."),
      QStringLiteral("This program is designed to be performance oriented and not user friendly in input formats or memory usage. "),
      QStringLiteral("Most functions except sorting pbb binary files can be done with minimum amount of memory. Sortng a 10 million record of double dummy data file requires  memory for speed."),
      QStringLiteral("File formats are for speed and does not conserve space. "),
      QStringLiteral("ravezidiv.txt and ravezidiv.pbn are text output files and pbn files for the hands generated. # of records for pbn files is in the first system parameter diaglog screen."),
      QStringLiteral("You can change any parameters but if you get lost start the program again or open a new file. The program can only run one simulation at a time. "),
  };
}

QString ConditionHelpText() {
  return QStringLiteral(
      "Condition numbers for the eight boxes of each row (0 = no condition)\n"
      "\n"
      "1 to 26      opening conditions, listed on the condition page\n"
      "             (2 = use HCP only and no conditions)\n"
      "100 to 138   hand patterns: 100 4432, 101 5332, 102 5431, 103 5422,\n"
      "             104 4333, 105 6322, 106 6421, 107 6331, 108 5521, 109 4441,\n"
      "             110 7321, 111 6430, 112 5440, 113 5530, 114 6511, 115 6520,\n"
      "             116 7222, 117 7411, 118 7420, 119 7330, 120 8221, 121 8311,\n"
      "             122 8320, 123 7510, 124 6610, 125 8410, 126 9211, 127 9310,\n"
      "             128 9220, 129 7600, 130 8500, 131 10210, 132 9400,\n"
      "             133 10111, 134 10300, 135 11110, 136 11200, 137 12100, 138 13000\n"
      "140 to 144   trump suit of the longest fit: 140 spade, 141 heart,\n"
      "             142 diamond, 143 club, 144 no trump\n"
      "145 to 149   rule of 18 to 22 (HCP + two longest suits)\n"
      "150 to 154   double dummy best strain: 150 spade ... 154 no trump\n"
      "155 to 159   rule of 13 to 17 (HCP + spades)\n"
      "160 to 162   balanced: 160 4333 4432 5332, 161 adds 5422, 162 adds 6322\n"
      "190 to 199   stoppers and controls in spades, hearts and diamonds\n"
      "200 to 224   losing trick count equal to n - 200\n"
      "230 to 254   losing trick count at most n - 230\n"
      "260 to 284   losing trick count at least n - 260\n"
      "300 to 312   controls equal to n - 300 (ace 2, king 1)\n"
      "330 to 342   controls at most n - 330\n"
      "360 to 372   controls at least n - 360\n"
      "400 to 499   suit length comparisons: 400 + 25 x suit + 5 x other + op\n"
      "             (other: three other suits, 3 any, 4 all; op: = < > <= >=)\n"
      "\n"
      "Point counts (= value, <= value, >= value; value = n minus the start):\n"
      "1000 1100 1200   total points\n"
      "1300 1400 1500   HCP with length points (hcl)\n"
      "1600 1620 1640   long suit points\n"
      "1700 1720 1740   short suit points\n"
      "2000 2100 2200   special points\n"
      "2300 2400 2500   special points with adjustments\n"
      "2600 2700 2800   special points spl\n"
      "3000 3100 3200   special points spls (the special range of each row)\n"
      "\n"
      "Suit codes: 4000 spades, 5000 hearts, 6000 diamonds, 7000 clubs,\n"
      "8000 any one suit; add the sub-code:\n"
      "  0 to 13     length equal        20 to 33    length at most (k - 20)\n"
      "  40 to 53    length at least     60 to 73    suit HCP equal (k - 60)\n"
      "  80 to 93    suit HCP at most    100 to 113  suit HCP at least\n"
      "  120 to 129  exact honours: QJ, K, KJ, A, KQ, AJ, KQJ, AQ, AQJ, AK\n"
      "  130 all top 3   131 2 of top 3   132 1 of top 2   133 2 of top 2\n"
      "  134/135 has A / no A   136/137 K   138/139 Q   140/141 J   142/143 T\n"
      "  150 to 168  at most n of the top 5, 4 or 3 honours\n"
      "  170 to 188  at least n of the top 5, 4 or 3 honours\n"
      "  190 to 199  stopped / unstopped, first and second round control\n"
      "  200 to 218  exactly n of the top 5, 4 or 3 honours\n"
      "Example: 4005 five spades, 6087 at most 7 HCP in diamonds,\n"
      "5136 the king of hearts, 8006 some suit of exactly six cards.\n");
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Zorvan's bridge deal program"));
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* icons = new QVBoxLayout;
  for (int i = 0; i < 2; ++i) {
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon(i).pixmap(32, 32));
    icons->addWidget(icon);
  }
  icons->addStretch();
  row->addLayout(icons);
  // The lines wrap to the box's width and scroll when the screen is too short
  // for all of them.
  auto* text = new QWidget;
  auto* lines = new QVBoxLayout(text);
  lines->setContentsMargins(0, 0, 8, 0);
  for (const QString& line : AboutLines()) {
    auto* label = new QLabel(line, text);
    label->setWordWrap(true);
    // A wrapped label's own minimum width can exceed a small screen's; the
    // viewport decides the width.
    label->setMinimumWidth(80);
    lines->addWidget(label);
  }
  lines->addStretch();
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(text);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the lines wrap once, not again when it appears
  row->addWidget(scroll_, 1);
  top->addLayout(row, 1);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  top->addWidget(buttons_);
}

void CAboutDlg::FitTo(const QScreen* screen) {
  if (screen) resize(FittedSize(screen));
}

QSize CAboutDlg::sizeHint() const {
  const QScreen* s = screen();
  return s && scroll_ && buttons_ ? FittedSize(s) : QDialog::sizeHint();
}

QSize CAboutDlg::FittedSize(const QScreen* screen) const {
  const QRect room = screen->availableGeometry();
  // Room for the window frame, which the dialog's own size does not include.
  constexpr int kFrame = 48;
  const int width = std::max(240, std::min(640, room.width() - kFrame));
  const QMargins m = layout()->contentsMargins();
  const int spacing = std::max(0, layout()->spacing());
  // The text keeps its width whether or not its scroll bar shows.
  const int textWidth = width - m.left() - m.right() - 32 - spacing -
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
  const int wanted = m.top() + m.bottom() + scroll_->widget()->layout()->heightForWidth(textWidth) + spacing +
                     buttons_->sizeHint().height();
  return QSize(width, std::max(160, std::min(wanted, room.height() - kFrame)));
}

void CAboutDlg::showEvent(QShowEvent* event) {
  if (!fitted_) {
    fitted_ = true;
    FitTo(screen());
  }
  QDialog::showEvent(event);
}

CConditionHelpDlg::CConditionHelpDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About tosk1"));
  auto* top = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Zorvan's bridge deal program Version 4.0"), this);
  QFont f = heading->font();
  f.setBold(true);
  heading->setFont(f);
  top->addWidget(heading);
  auto* text = new QPlainTextEdit(ConditionHelpText(), this);
  text->setReadOnly(true);
  text->setFont(QFont(QStringLiteral("Courier New"), 9));
  text->setMinimumSize(text->fontMetrics().horizontalAdvance(QString(76, QLatin1Char('x'))), 420);
  top->addWidget(text);
  auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
  top->addWidget(ok);
}

}  // namespace tosk
