/*
 * Builds the three System settings pages, each editing its own copy s_ of the settings it was
 * given. Each constructor lays out fields bound by pointer into s_ through SettingsPage's field
 * helpers, applies TipSystemFields, and adds Buttons last; the caller reads settings() after OK.
 * The statistics and double-dummy pages repeat the same four input-file rows and double-dummy
 * check boxes, and FileNamesGroup gives the statistics and file pages the same eight file-name
 * rows.
 */
#include "shell/system_pages.h"

#include "shell/field_tips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

#include "settings/settings_schema.h"

namespace tosk {
namespace {

// The eight file-utility names with their settings-page labels.
struct FileNameField {
  const char* label;
  std::string FileUtilityNames::*member;
};
// Table order is row order. Two entries share the label "Output pdd file", so FieldByLabel finds
// only whichever comes first among the page's labels.
const FileNameField kFileNameFields[] = {
    {"Input pbn file", &FileUtilityNames::pbnInput},
    {"Output pdd file", &FileUtilityNames::convertOutput},
    {"Input gdd file", &FileUtilityNames::input3},
    {"Output pdd file", &FileUtilityNames::output3},
    {"Input pdd file", &FileUtilityNames::input2},
    {"Add to pdd file", &FileUtilityNames::addTo},
    {"", &FileUtilityNames::input1},
    {"", &FileUtilityNames::output1},
};

}  // namespace

// Shared by the statistics page and the file conversion page.
static QGroupBox* FileNamesGroup(SettingsPage* page, FileUtilityNames& names,
                                 const std::function<QLineEdit*(std::string*)>& text,
                                 const std::function<QLabel*(const QString&, QWidget*)>& label) {
  // TextField and Label are protected members of SettingsPage, so this free function reaches them
  // through the callbacks that each page constructor passes in.
  auto* group = new QGroupBox(QStringLiteral("File conversion file names"), page);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const FileNameField& f : kFileNameFields) {
    // The member pointer picks one string inside `names`, which is the page's s_.files, so OK
    // writes into the copy.
    QLineEdit* edit = text(&(names.*f.member));
    grid->addWidget(label(QString::fromLatin1(f.label), edit), row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  }
  return group;
}

StatsSystemPage::StatsSystemPage(const SettingsSet& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("System"), parent), s_(settings) {
  auto* top = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  top->addLayout(columns);

  auto* runGrid = new QGridLayout;
  int count = 0;
  // The table gives count entries, each with a member pointer into s_.run, its range, a key that
  // becomes the editor's object name, and a label; entry i goes on row i.
  const tosk::IntField* fields = RunSettingsIntFields(&count);
  for (int i = 0; i < count; ++i) {
    QLineEdit* edit = IntField(&(s_.run.*fields[i].member), fields[i].min, fields[i].max,
                               QString::fromLatin1(fields[i].key));
    runGrid->addWidget(Label(QString::fromLatin1(fields[i].label), edit), i, 0);
    runGrid->addWidget(edit, i, 1);
  }
  // Required, so an empty output base name is refused on OK; it takes row count, just below the
  // integer rows.
  QLineEdit* name = TextField(&s_.run.outputBaseName, QStringLiteral("output_base_name"), true);
  runGrid->addWidget(Label(QStringLiteral("File name to save display and pbn"), name), count, 0);
  runGrid->addWidget(name, count, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(runGrid);
  left->addWidget(FileNamesGroup(
      this, s_.files, [this](std::string* v) { return TextField(v); },
      [this](const QString& t, QWidget* b) { return Label(t, b); }));
  left->addStretch();
  columns->addLayout(left);

  auto* dd = new QGroupBox(QStringLiteral("Double dummy information"), this);
  auto* ddGrid = new QGridLayout(dd);
  for (int i = 0; i < 4; ++i) {
    QLineEdit* edit = TextField(&s_.dd.inputFile[i]);
    ddGrid->addWidget(Label(QStringLiteral("Input file%1").arg(i + 1), edit), i, 0);
    ddGrid->addWidget(edit, i, 1);
    ddGrid->addWidget(CheckField(&s_.dd.inputSelected[i], QStringLiteral("select")), i, 2);
  }
  // Rows 0 to 3 hold the input files; each flag below spans all three columns.
  int row = 4;
  ddGrid->addWidget(CheckField(&s_.dd.rotateFour, QStringLiteral("Rotate hand do 4 times")), row++, 0, 1, 3);
  ddGrid->addWidget(CheckField(&s_.dd.rotateTwo, QStringLiteral("Rotate hand do 2 times")), row++, 0, 1, 3);
  auto* underbid = new QGroupBox(QStringLiteral("Calculate score assuming contracts underbid"), dd);
  auto* ub = new QVBoxLayout(underbid);
  ub->addWidget(CheckField(&s_.dd.noGame, QStringLiteral("No game")));
  ub->addWidget(CheckField(&s_.dd.noSmallSlam, QStringLiteral("No small slam")));
  ub->addWidget(CheckField(&s_.dd.noGrandSlam, QStringLiteral("No grand slam")));
  ddGrid->addWidget(underbid, row++, 0, 1, 3);
  // Stored in s_.run, not s_.dd, though it sits in the double-dummy group.
  ddGrid->addWidget(CheckField(&s_.run.inclusive16Mode,
                               QStringLiteral("two inclusive 16 situation each ignore 2nd and 4th HCP range")),
                    row++, 0, 1, 3);
  // The empty row after the last widget takes any spare height.
  ddGrid->setRowStretch(row, 1);
  columns->addWidget(dd);

  TipSystemFields(*this, s_);
  // Buttons comes last so that mnemonic assignment sees every label created above.
  top->addWidget(Buttons());
}

DdSystemPage::DdSystemPage(const SettingsSet& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("System"), parent), s_(settings) {
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  for (int i = 0; i < 4; ++i) {
    QLineEdit* edit = TextField(&s_.dd.inputFile[i]);
    grid->addWidget(Label(QStringLiteral("Input file%1").arg(i + 1), edit), i, 0);
    grid->addWidget(edit, i, 1);
    grid->addWidget(CheckField(&s_.dd.inputSelected[i], QStringLiteral("select")), i, 2);
  }
  auto* flags = new QVBoxLayout;
  flags->addWidget(CheckField(&s_.dd.rotateFour, QStringLiteral("Rotate hand do 4 timess")));
  flags->addWidget(CheckField(&s_.dd.rotateTwo, QStringLiteral("Rotate hand do 2 times")));
  flags->addWidget(CheckField(&s_.dd.noGame, QStringLiteral("No game")));
  flags->addWidget(CheckField(&s_.dd.noSmallSlam, QStringLiteral("No small slam")));
  flags->addWidget(CheckField(&s_.dd.noGrandSlam, QStringLiteral("No grand slam")));
  flags->addWidget(CheckField(&s_.run.inclusive16Mode, QStringLiteral("8 check box")));
  top->addLayout(flags);

  auto* pairs = new QGridLayout;
  // These column headers have no buddy, so they get no mnemonic.
  pairs->addWidget(new QLabel(QStringLiteral("NS"), this), 0, 1);
  pairs->addWidget(new QLabel(QStringLiteral("EW"), this), 0, 2);
  // One entry per side, NS then EW: pointers to the trick limits and to the four level flags, in
  // the order of the level labels below.
  struct Pair {
    int32_t* minTricks;
    int32_t* maxTricks;
    int32_t* levels[4];
  } pair[2] = {
      {&s_.dd.minTricksNS, &s_.dd.maxTricksNS,
       {&s_.dd.allowPartialNS, &s_.dd.allowGameNS, &s_.dd.allowSmallSlamNS, &s_.dd.allowGrandSlamNS}},
      {&s_.dd.minTricksEW, &s_.dd.maxTricksEW,
       {&s_.dd.allowPartialEW, &s_.dd.allowGameEW, &s_.dd.allowSmallSlamEW, &s_.dd.allowGrandSlamEW}},
  };
  const char* names[2] = {"ns", "ew"};
  QLineEdit* firstOfRow[2] = {};
  for (int p = 0; p < 2; ++p) {
    // The NS or EW field description gives both ranges: minimum tricks in [min, max] and maximum
    // tricks in [maxLow, max], each checked on its own on OK.
    const FieldInfo& tricks = *FindSettingsField("dd", p == 0 ? "ns_tricks" : "ew_tricks");
    QLineEdit* lo = IntField(pair[p].minTricks, tricks.min, tricks.max,
                             QStringLiteral("%1_min_tricks").arg(names[p]));
    QLineEdit* hi = IntField(pair[p].maxTricks, tricks.maxLow, tricks.max,
                             QStringLiteral("%1_max_tricks").arg(names[p]));
    pairs->addWidget(lo, 1, 1 + p);
    pairs->addWidget(hi, 2, 1 + p);
    // Only the NS editors are kept, so the row labels' mnemonics move to the NS column.
    if (p == 0) firstOfRow[0] = lo, firstOfRow[1] = hi;
    const char* levels[4] = {"partial", "game", "small slam", "grand slam"};
    for (int l = 0; l < 4; ++l)
      pairs->addWidget(CheckField(pair[p].levels[l], QString::fromLatin1(levels[l])), 3 + l, 1 + p);
  }
  pairs->addWidget(Label(QStringLiteral("minimum tricks"), firstOfRow[0]), 1, 0);
  pairs->addWidget(Label(QStringLiteral("maximum tricks"), firstOfRow[1]), 2, 0);
  top->addLayout(pairs);
  TipSystemFields(*this, s_);
  top->addWidget(Buttons());
}

FilesSystemPage::FilesSystemPage(const SettingsSet& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("System"), parent), s_(settings) {
  auto* top = new QVBoxLayout(this);
  top->addWidget(FileNamesGroup(
      this, s_.files, [this](std::string* v) { return TextField(v); },
      [this](const QString& t, QWidget* b) { return Label(t, b); }));
  TipSystemFields(*this, s_);
  top->addWidget(Buttons());
}

}  // namespace tosk
