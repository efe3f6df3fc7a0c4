/*
 * Builds two dialogs from fixed text: an about box whose wrapped lines sit in a scroll area beside
 * two program icons, and a condition help page that shows a column-aligned table in a fixed-pitch
 * face. The about box is sized late. On its first show, showEvent hands its screen to FitTo. FitTo
 * asks FittedSize for a width capped by the screen and a height taken from the text's height at
 * that width, and turns the vertical bar on only when that height does not fit. sizeHint reuses
 * FittedSize, so a layout asking for a preferred size gets the same answer. The help text is
 * assembled from the condition catalogue plus fixed tables of point counts and suit codes.
 */
#include "shell/about_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

#include "settings/condition_catalogue.h"
#include "shell/font_choice.h"
#include "shell/toolbar_icons.h"

namespace tosk {

// Returns a new list on each call, one label per entry; the leading empty string gives a blank
// line above the first sentence.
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

// Builds the text as a std::string because the catalogue entries and the sub-code table are
// appended to it as such; it is converted to a QString once, at the end.
QString ConditionHelpText() {
  // The whole-hand numbers come from the engine's catalogue; the point counts and
  // suit codes, which the catalogue lists entry by entry, are summed up here.
  std::string text =
      "Condition numbers for the eight boxes of each row (0 = no condition)\n"
      "\n"
      "1 to 26      opening conditions, listed on the condition page\n"
      "             (2 = use HCP only and no conditions)\n";
  // Only entries whose whole range lies within 100..999 are listed here, because the fixed lines
  // above and below cover the numbers outside it; an entry running 100 to 120 is shown, one
  // running 50 to 120 or 900 to 1000 is not.
  for (const ConditionEntry& e : ConditionCatalogue())
    if (e.first >= 100 && e.last < 1000) text += e.Lines();
  text +=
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
      "8000 any one suit; add the sub-code:\n";
  const std::string subCodes = ConditionSuitSubCodes();
  // Drops everything up to and including the first newline of the sub-code table; if the table had
  // no newline, find returns npos, npos + 1 wraps to 0, and the whole table is kept.
  text += subCodes.substr(subCodes.find('\n') + 1) + "\n";
  text +=
      "Example: 4005 five spades, 6087 at most 7 HCP in diamonds,\n"
      "5136 the king of hearts, 8006 some suit of exactly six cards.\n";
  return QString::fromStdString(text);
}

// The top layout holds a row (icon column, then the scroll area with stretch 1) above the OK
// button; FittedSize's arithmetic assumes exactly this arrangement.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Zorvan's bridge deal program"));
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* icons = new QVBoxLayout;
  // Two 32-pixel icons stacked in one column; that 32 is the icon width FittedSize subtracts from
  // the box's width.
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
  // Leaves 8 pixels at the right of the text, inside the scroll area.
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
  // A resizable widget takes the viewport's width, which is what makes each word-wrapped label
  // wrap to the box rather than to its own hint.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Wrapping absorbs any width, so a horizontal bar is never wanted.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Set with the size: a scroll bar only when the text is taller than the box.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  row->addWidget(scroll_, 1);
  top->addLayout(row, 1);
  // Until buttons_ and scroll_ exist, sizeHint falls back to QDialog's own hint.
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  top->addWidget(buttons_);
}

// A null screen leaves the box at whatever size it has; the bar policy is set after the resize so
// it matches the height chosen.
void CAboutDlg::FitTo(const QScreen* screen) {
  if (!screen) return;
  bool scrolls = false;
  resize(FittedSize(screen, &scrolls));
  // Fixed, not "as needed": the lines wrap once, not again when a bar appears.
  scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Passes null for the scroll flag because only the size is wanted here.
QSize CAboutDlg::sizeHint() const {
  const QScreen* s = screen();
  return s && scroll_ && buttons_ ? FittedSize(s, nullptr) : QDialog::sizeHint();
}

// Example: a 1920 by 1080 free area gives width min(640, 1872) = 640 and height 1032; a free area
// 260 wide gives max(240, 212) = 240, so the box never gets narrower than 240.
QSize CAboutDlg::FittedSize(const QScreen* screen, bool* scrolls) const {
  const QRect room = screen->availableGeometry();
  // Room for the window frame, which the dialog's own size does not include.
  constexpr int kFrame = 48;
  const int width = std::max(240, std::min(640, room.width() - kFrame));
  const int height = room.height() - kFrame;
  const QMargins m = layout()->contentsMargins();
  const int spacing = std::max(0, layout()->spacing());
  // The text's width is the box's width less the layout margins, the 32-pixel icon column, the top
  // layout's spacing for the gap between icons and text, and 2 spare; with margins of 9 and
  // spacing 6, 640 - 18 - 32 - 6 - 2 = 582.
  const int textWidth = width - m.left() - m.right() - 32 - spacing - 2;
  auto wanted = [&](int w) {
    // A few pixels spare: a box that only just fits needs no scroll bar.
    return m.top() + m.bottom() + scroll_->widget()->layout()->heightForWidth(w) + spacing +
           buttons_->sizeHint().height() + 4;
  };
  // Height of the whole box at text width w: the margins, the text layout's height-for-width, one
  // spacing, the button row and 4 spare pixels.
  int wantedHeight = wanted(textWidth);
  const bool scroll = wantedHeight > height;
  // Once a bar is needed it takes PM_ScrollBarExtent from the text's width, so the lines wrap
  // narrower and grow taller; the height is measured again at that width.
  if (scroll) wantedHeight = wanted(textWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  if (scrolls) *scrolls = scroll;
  // Clamped to the free height, with 160 as the floor even on a shorter screen: a wanted 900 on a
  // free height of 1032 stays 900, a wanted 1100 becomes 1032 with a bar, and a wanted 100 becomes
  // 160.
  return QSize(width, std::max(160, std::min(wantedHeight, height)));
}

void CAboutDlg::showEvent(QShowEvent* event) {
  // fitted_ makes the fitting happen once, before the base class shows the box, so later shows
  // keep any size the user gave it.
  if (!fitted_) {
    fitted_ = true;
    FitTo(screen());
  }
  QDialog::showEvent(event);
}

// The help page: a bold heading, the help text read-only in a plain text editor, and an OK button.
CConditionHelpDlg::CConditionHelpDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Hand Condition Help"));
  auto* top = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Zorvan's bridge deal program Version 4.0"), this);
  QFont f = heading->font();
  f.setBold(true);
  heading->setFont(f);
  top->addWidget(heading);
  auto* text = new QPlainTextEdit(ConditionHelpText(), this);
  text->setReadOnly(true);
  // The help lines are laid out in columns: a fixed-pitch face wherever Courier New is missing.
  QFont fixed(FaceInUse(QStringLiteral("Courier New")), 9);
  fixed.setStyleHint(QFont::TypeWriter);
  text->setFont(fixed);
  // The table's columns hold only on whole lines: none wraps, and the window is
  // as wide as the longest line.
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  int longest = 0;
  // The help text is built a second time here so each of its lines can be measured in the fixed
  // face.
  for (const QString& line : ConditionHelpText().split(QLatin1Char('\n')))
    longest = std::max(longest, text->fontMetrics().horizontalAdvance(line));
  // Room beside the text: the frame and the document margin on both sides, a vertical bar's width
  // and 4 spare; with frame 1, margin 4 and a 16-pixel bar, 2 * 5 + 16 + 4 = 30.
  const int chrome = 2 * (text->frameWidth() + int(text->document()->documentMargin())) +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  // The editor is at least as wide as the longest line plus that room, so no line is cut or
  // scrolled sideways, and at least 420 pixels tall.
  text->setMinimumSize(longest + chrome, 420);
  top->addWidget(text);
  auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
  top->addWidget(ok);
}

}  // namespace tosk
