// The chart window against the report of the same run: for a seeded statistics
// run and a double-dummy run over the rand2k deals, every bar equals the
// percentage (or coefficient) the report prints; the exact random-hand odds appear
// only when no seat has a condition; the picker, hover, export and print.
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <optional>

#include <QAction>
#include <QPushButton>
#include <QToolBar>

#include "dd/dd_run.h"
#include "shell/chart_window.h"
#include "shell/file_utility_dlg.h"
#include "shell/run_monitor.h"
#include "stats/stats_run.h"
#include "test_util.h"

using namespace tosk;

namespace {

// Copies every report line into a list, in order, for the searches below.
QStringList Lines(const ReportBuffer& r) {
  QStringList lines;
  for (int i = 0; i < r.count(); ++i) lines << QString::fromStdString(r.line(i));
  return lines;
}

// The lines of one block: from `heading` (the first after `section`) up to the
// next line that starts with "**".
QStringList Block(const QStringList& lines, const QString& section, const QString& heading) {
  // The section must match a whole line exactly, while the heading only has to match the start of
  // a line. An empty list comes back when the section is missing or when no heading follows it.
  int i = lines.indexOf(section);
  if (i < 0) return {};
  // The loop body is empty: the condition alone steps to the first line after the section that
  // starts with the heading.
  while (++i < lines.size() && !lines[i].startsWith(heading)) {
  }
  QStringList block;
  if (i >= lines.size()) return block;
  block << lines[i];
  while (++i < lines.size() && !lines[i].startsWith(QLatin1String("**"))) block << lines[i];
  return block;
}

// The first percentage of every "value = percent%" entry in the lines, in order.
QStringList Percentages(const QStringList& lines) {
  // Captures the number after "N = " when a percent sign follows it, for example "10 =    9.41%"
  // gives "9.41". A bare count such as "4432 =      655 " has no percent sign after its number and
  // is skipped.
  static const QRegularExpression entry(QStringLiteral("(\\d+) = +(-?[0-9.]+)%"));
  QStringList values;
  for (const QString& line : lines)
    for (auto it = entry.globalMatch(line); it.hasNext();) values << it.next().captured(2);
  return values;
}

// A histogram block's percentage part: the entries between its total line and
// its average line (the cumulative part follows the average line).
QStringList PercentagePart(const QStringList& block) {
  QStringList part;
  bool afterTotal = false;
  // mid(1) skips the heading line itself.
  for (const QString& line : block.mid(1)) {
    // The order of these checks matters. The average test runs first, so the average line and the
    // cumulative part after it are left out. The total-line test runs last, so the total line
    // itself is never collected.
    if (afterTotal && line.contains(QLatin1String("average"))) break;
    if (afterTotal) part << line;
    // Two wordings of the total line: most statistics use the first, and suit-fit statistics use
    // the second.
    if (line.contains(QLatin1String(" count is ")) || line.contains(QLatin1String(" count for suit fit only is ")))
      afterTotal = true;
  }
  return Percentages(part);
}

QStringList SeriesText(const ChartSeries& s) {
  QStringList text;
  // Two decimals, the precision the report prints, so chart values and report text can be compared
  // as strings.
  for (double v : s.values) text << QString::asprintf("%.2f", v);
  return text;
}

// The series the chart draws, read back from the chart itself.
QStringList DrawnSet(const QChart* chart, int index) {
  // Returns an empty list unless the chart holds exactly one bar series and index names one of its
  // bar sets. The values are formatted the same way as in SeriesText.
  const auto series = chart->series();
  if (series.size() != 1) return {};
  auto* bars = qobject_cast<QBarSeries*>(series.front());
  if (!bars || index >= bars->count()) return {};
  QStringList text;
  const QBarSet* set = bars->barSets().at(index);
  for (int i = 0; i < set->count(); ++i) text << QString::asprintf("%.2f", set->at(i));
  return text;
}

// QFINDTESTDATA returns an empty string when the file is not found, and initTestCase checks for
// that.
QString Fixture(const char* name) {
  return QFINDTESTDATA(QStringLiteral("../../tests/fixtures/dd/") + QLatin1String(name));
}

// A report paired with the chart input from the same run, so the tests can compare the two.
struct Run {
  ReportBuffer report;
  ChartRun chart;
};

}  // namespace

class ChartsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Both runs are emplaced and filled once in initTestCase and then read by every test.
  std::optional<Run> stats_;
  std::optional<Run> dd_;

 private slots:
  // Runs two jobs once for all tests into dir_. The first is a seeded 3000-hand statistics run on
  // two threads with default settings, so it has no conditions. The second is a double-dummy run
  // over a copy of rand2k.PBB with only its first input slot selected.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    SettingsSet s;
    s.run.firstHandCount = 3000;
    s.run.outputBaseName = dir_.filePath(QStringLiteral("stats")).toStdString();
    stats_.emplace();
    RunControl control;
    StatsRunOptions options;
    // The fixed seed makes the report and the chart data the same on every run.
    options.seed = 20261213;
    options.threads = 2;
    const StatsRunResult result = RunStatistics(s, options, control, stats_->report);
    QVERIFY(!result.json.is_null());
    // DealsRandomHands is true for these default settings, which is what the random-hand odds
    // tests rely on.
    stats_->chart = {result.json, DealsRandomHands(s)};

    const QString deals = Fixture("rand2k.PBB");
    QVERIFY(!deals.isEmpty());
    QVERIFY(QFile::copy(deals, dir_.filePath(QStringLiteral("rand2k.PBB"))));
    SettingsSet d;
    d.run.outputBaseName = dir_.filePath(QStringLiteral("dd")).toStdString();
    d.dd.inputFile[0] = dir_.filePath(QStringLiteral("rand2k")).toStdString();
    d.dd.inputSelected = {1, 0, 0, 0};
    dd_.emplace();
    RunControl ddControl;
    const DdRunResult ddResult = RunDoubleDummy(DdVariant::kBridge3, d, DdRunOptions{}, ddControl, dd_->report);
    QVERIFY(!ddResult.json.is_null());
    // false: a double-dummy run never gets random-hand odds.
    dd_->chart = {ddResult.json, false};
  }

  // Each row names a chart by subject and statistic and picks a series within it, for example 1
  // for North's adjusted special points. It also gives where the same figures are printed in the
  // report: the subject's section line and the start of the block heading.
  void statisticsBarsEqualTheReport_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("statistic");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("heading");
    const QString north = "**************** North hand statistic ****************";
    const QString south = "**************** South hand statistic ****************";
    const QString east = "**************** East hand statistic ****************";
    const QString west = "**************** West hand statistic ****************";
    const QString ns = "**************** Combine North and South hand statistic ****************";
    QTest::newRow("north hcp") << "North" << "HCP" << 0 << north << "****  total HCP ";
    QTest::newRow("south losers") << "South" << "Losers" << 0 << south << "****  Losing trick count ";
    QTest::newRow("east controls") << "East" << "Controls" << 0 << east << "****  Control count (A = 2, K = 1)";
    QTest::newRow("west long") << "West" << "Long-suit points" << 0 << west << "****  Long suit point ";
    QTest::newRow("west short") << "West" << "Short-suit points" << 0 << west << "****  total short suit point ";
    QTest::newRow("north special adj") << "North" << "Special points" << 1 << north
                                       << "****  special point with adjustment ";
    QTest::newRow("ns hcp") << "North-South" << "HCP" << 0 << ns << "****  total HCP ";
    QTest::newRow("ns short") << "North-South" << "Short-suit points" << 0 << ns << "****  total short suit point ";
    QTest::newRow("ns spls") << "North-South" << "Special points" << 3 << ns
                             << "****  Special point with adjustment and long suit and short suit point ";
  }
  void statisticsBarsEqualTheReport() {
    QFETCH(QString, subject);
    QFETCH(QString, statistic);
    QFETCH(int, series);
    QFETCH(QString, section);
    QFETCH(QString, heading);
    CChartWindow w(stats_->chart, "Tosk11");
    QVERIFY(w.Show(subject, statistic));
    const QStringList expected = PercentagePart(Block(Lines(stats_->report), section, heading));
    // More than five entries are required so that a missing block or a failed parse cannot pass as
    // two empty lists.
    QVERIFY(expected.size() > 5);
    // series.value returns an empty series when the index is out of range, and that fails the
    // comparison. The chart's own data is checked here and the bars actually drawn on the next
    // line, both against the report.
    QCOMPARE(SeriesText(w.shown().series.value(series)), expected);
    QCOMPARE(DrawnSet(w.chart(), series), expected);
  }

  // Suit lengths and patterns print their percentages on the entry lines.
  void suitLengthsAndPatternsEqualTheReport_data() {
    // These blocks print a percentage on every entry line, so the whole block is parsed, with no
    // total line to look for. The series index picks the suit: 0 for spades, 3 for clubs and 1 for
    // hearts.
    QTest::addColumn<QString>("statistic");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("heading");
    QTest::newRow("spades") << "Suit lengths" << 0 << "** space suit length ";
    QTest::newRow("clubs") << "Suit lengths" << 3 << "**  club suit length ";
    QTest::newRow("heart hcp") << "Suit HCP" << 1 << "** heart high card point ";
  }
  void suitLengthsAndPatternsEqualTheReport() {
    QFETCH(QString, statistic);
    QFETCH(int, series);
    QFETCH(QString, heading);
    CChartWindow w(stats_->chart, "Tosk11");
    QVERIFY(w.Show("East", statistic));
    const QStringList block =
        Block(Lines(stats_->report), "**************** East hand statistic ****************", heading);
    QCOMPARE(SeriesText(w.shown().series.value(series)), Percentages(block));
  }

  void patternsEqualTheReport() {
    CChartWindow w(stats_->chart, "Tosk11");
    QVERIFY(w.Show("South", "Hand patterns"));
    const QStringList block =
        Block(Lines(stats_->report), "**************** South hand statistic ****************", "**** total distribution ");
    // The count entries come first ("4432 =      655 "), the percentages after the total.
    QCOMPARE(SeriesText(w.shown().series.value(0)), PercentagePart(block));
    // The categories are pattern names, from 4432 at index 0 to 13000 at index 38.
    QCOMPARE(w.shown().categories.value(0), QString("4432"));
    QCOMPARE(w.shown().categories.value(38), QString("13000"));
  }

  // Without conditions every hand is a random hand: the exact odds stand beside
  // the run's bars, at the published figures.
  void randomHandOddsBesideAnUnconditionedRun_data() {
    // category is an index into the chart's categories, for example index 10 is HCP 10 (see the
    // hover test). percent is the exact odd at two decimals.
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("statistic");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("percent");
    QTest::newRow("hcp 10") << "North" << "HCP" << 10 << "9.41";
    QTest::newRow("4432") << "West" << "Hand patterns" << 0 << "21.55";
    QTest::newRow("void") << "South" << "Suit lengths" << 0 << "1.28";
    QTest::newRow("ns hcp 20") << "North-South" << "HCP" << 20 << "8.22";
  }
  void randomHandOddsBesideAnUnconditionedRun() {
    QFETCH(QString, subject);
    QFETCH(QString, statistic);
    QFETCH(int, category);
    QFETCH(QString, percent);
    // The shared run had no conditions, so the exact odds must be offered.
    QVERIFY(stats_->chart.randomHands);
    CChartWindow w(stats_->chart, "Tosk11");
    QVERIFY(w.Show(subject, statistic));
    // The exact odds are the last series and hold one value for each category.
    const ChartSeries exact = w.shown().series.last();
    QCOMPARE(exact.name, QString(kRandomHandSeries));
    QCOMPARE(exact.values.size(), w.shown().categories.size());
    QCOMPARE(QString::asprintf("%.2f", exact.values[category]), percent);
  }

  void noRandomHandOddsWhenAnyHandHasConditions_data() {
    // Each row adds one condition to default settings (0 adds none): an include box, an exclude
    // box, the second page's reject mode, specific cards, or a North-South box.
    QTest::addColumn<int>("change");
    QTest::newRow("none") << 0;
    QTest::newRow("north include box") << 1;
    QTest::newRow("west exclude box") << 2;
    QTest::newRow("east second page rejects") << 3;
    QTest::newRow("south specific cards") << 4;
    QTest::newRow("north-south box") << 5;
  }
  void noRandomHandOddsWhenAnyHandHasConditions() {
    QFETCH(int, change);
    SettingsSet s;
    if (change == 1) s.seats[0].main.Boxes(0)[0] = 100;
    if (change == 2) s.seats[3].main.Boxes(5)[7] = 140;
    if (change == 3) s.seats[2].second.mode = kRejectRest;
    if (change == 4) s.seats[1].specific.doNotSelect = 0;
    if (change == 5) s.northSouth.main.Boxes(1)[0] = 100;
    // Any one of these conditions is enough to make the hands count as not random.
    QCOMPARE(DealsRandomHands(s), change == 0);

    // Only the randomHands flag changes; the data stays that of the unconditioned run.
    ChartRun conditioned = stats_->chart;
    conditioned.randomHands = DealsRandomHands(s);
    CChartWindow w(conditioned, "Tosk11");
    QVERIFY(w.Show("North", "HCP"));
    QCOMPARE(w.shown().series.last().name == kRandomHandSeries, change == 0);
    // No exact odds where no simple count gives them.
    QVERIFY(w.Show("North", "Losers"));
    QCOMPARE(w.shown().series.size(), 1);
  }

  void doubleDummyBarsEqualTheReport_data() {
    // section is the side's results line and heading starts the block for one denomination or
    // contract kind. series picks the denomination or contract kind within the chart.
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("statistic");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("heading");
    QTest::newRow("ns notrump") << "North-South" << "Tricks by denomination" << 0 << " North South results "
                                << "** no trump ";
    QTest::newRow("ns hearts") << "North-South" << "Tricks by denomination" << 2 << " North South results "
                               << "** heart  ";
    QTest::newRow("ew clubs") << "East-West" << "Tricks by denomination" << 4 << " East West results "
                              << "** club  ";
    QTest::newRow("ew best") << "East-West" << "Tricks, best contract" << 0 << " East West results "
                             << "** best contract(NT or suit) ";
    QTest::newRow("ns best suit") << "North-South" << "Tricks, best contract" << 1 << " North South results "
                                  << "** best suit contract ";
  }
  void doubleDummyBarsEqualTheReport() {
    QFETCH(QString, side);
    QFETCH(QString, statistic);
    QFETCH(int, series);
    QFETCH(QString, section);
    QFETCH(QString, heading);
    CChartWindow w(dd_->chart, "Tosk11");
    QVERIFY(w.Show(side, statistic));
    // The category line holds its first five entries; the next lines up to the
    // total line (or the next category) the rest.
    QStringList block = Block(Lines(dd_->report), section, heading);
    QStringList entries;
    for (const QString& line : block) {
      // Entries are collected until the block's total line or its correlation lines, whichever
      // comes first.
      if (line.contains(QLatin1String("total count")) || line.contains(QLatin1String("Correlation"))) break;
      entries << line;
    }
    QCOMPARE(SeriesText(w.shown().series.value(series)), Percentages(entries));
  }

  void makeAndSacrificeEqualTheReport() {
    CChartWindow w(dd_->chart, "Tosk11");
    QVERIFY(w.Show("North-South", "Make and sacrifice"));
    const QStringList lines = Lines(dd_->report);
    // Captures the percentage after "make" or "sac" and a possibly negative number.
    static const QRegularExpression outcome(QStringLiteral("(?:make|sac) +-?\\d+ +([0-9.]+)%"));
    const char* situations[] = {"This is for both not vul", "This is for NS vul", "This is for EW vul",
                                "This is for both vul"};
    for (int v = 0; v < 4; ++v) {
      // Each situation line must be followed by two more lines: the make line and the sacrifice
      // line.
      const int at = lines.indexOf(QLatin1String(situations[v]));
      QVERIFY(at >= 0 && at + 2 < lines.size());
      // Line 1: NS make, EW make; line 2: NS sac, EW sac: the chart's series order.
      QStringList printed;
      for (const QString& line : {lines[at + 1], lines[at + 2]})
        for (auto it = outcome.globalMatch(line); it.hasNext();) printed << it.next().captured(1);
      QCOMPARE(printed.size(), 4);
      for (int k = 0; k < 4; ++k)
        QCOMPARE(QString::asprintf("%.2f", w.shown().series[k].values[v]), printed[k]);
    }
  }

  void correlationsEqualTheReport() {
    CChartWindow w(dd_->chart, "Tosk11");
    QVERIFY(w.Show("North-South", "Metric-trick correlation"));
    QVERIFY(!w.Show("East-West", "Metric-trick correlation"));  // only North-South is correlated
    // Shown again for North-South after the refused East-West request, before shown() is read.
    w.Show("North-South", "Metric-trick correlation");
    const QStringList block = Block(Lines(dd_->report), " North South results ", "** best contract(NT or suit) ");
    // Four decimals here, as the coefficients are compared at that precision; 11 coefficients are
    // expected in the block.
    static const QRegularExpression coefficient(QStringLiteral("is +(-?[0-9.]+)"));
    QStringList printed;
    for (const QString& line : block)
      if (line.startsWith(QLatin1String(" Correlation coef")))
        for (auto it = coefficient.globalMatch(line); it.hasNext();) printed << it.next().captured(1);
    QCOMPARE(printed.size(), 11);
    QStringList charted;
    for (double v : w.shown().series.value(0).values) charted << QString::asprintf("%.4f", v);
    QCOMPARE(charted, printed);
  }

  // A coefficient lies within -1..1, and so does the axis it is drawn on.
  void correlationAxisStaysWithinMinusOneAndOne() {
    CChartWindow w(dd_->chart, "Tosk11");
    QVERIFY(w.Show("North-South", "Metric-trick correlation"));
    // The chart must have exactly one vertical axis, a value axis, whose top is exactly 1.
    const QList<QAbstractAxis*> axes = w.chart()->axes(Qt::Vertical);
    QCOMPARE(axes.size(), 1);
    auto* y = qobject_cast<QValueAxis*>(axes[0]);
    QVERIFY(y);
    QVERIFY2(y->min() >= -1.0 && y->max() <= 1.0, qPrintable(QStringLiteral("%1..%2").arg(y->min()).arg(y->max())));
    QCOMPARE(y->max(), 1.0);
  }

  void exportNamesGetTheirExtension() {
    // An extension is added only when the name lacks one: dots in folder names do not count, an
    // existing extension in any case is kept, and an empty name stays empty.
    QCOMPARE(WithExtension("north_hcp", "png"), QString("north_hcp.png"));
    QCOMPARE(WithExtension("/tmp/dir.v2/north", "svg"), QString("/tmp/dir.v2/north.svg"));
    QCOMPARE(WithExtension("chart.PNG", "png"), QString("chart.PNG"));
    QCOMPARE(WithExtension("", "png"), QString());
  }

  // The picker offers what the run has: patterns for seats only, the trick charts
  // for the sides of a double-dummy run; a seat change keeps the statistic.
  void pickerOffersWhatTheRunHas() {
    CChartWindow w(stats_->chart, "Tosk11");
    // The statistics run offers six subjects.
    QCOMPARE(w.subjectPicker()->count(), 6);
    QVERIFY(w.Show("West", "Controls"));
    // The picker is changed directly, as a user would. Controls stays selected, and North-South's
    // list holds neither patterns nor trick charts.
    w.subjectPicker()->setCurrentText("North-South");
    QCOMPARE(w.statisticPicker()->currentText(), QString("Controls"));
    QCOMPARE(w.statisticPicker()->findText("Hand patterns"), -1);
    QCOMPARE(w.statisticPicker()->findText("Tricks by denomination"), -1);
    // An unknown statistic is refused.
    QVERIFY(!w.Show("North", "Nonsense"));

    CChartWindow dd(dd_->chart, "Tosk11");
    QVERIFY(dd.Show("East-West", "Tricks by denomination"));
    // The double-dummy run offers seat statistics too, besides the trick charts.
    QVERIFY(dd.Show("North", "HCP"));
  }

  void hoverShowsValueAndCount() {
    CChartWindow w(stats_->chart, "Tosk11");
    QVERIFY(w.Show("North", "HCP"));
    const ChartSeries& hcp = w.shown().series[0];
    // The first argument picks the series and the second the category, so this hovers over HCP 10
    // of the run's bars.
    w.Hover(0, 10);
    QCOMPARE(w.hoverText(), QStringLiteral("HCP, HCP 10: %1% (%2)")
                                .arg(QString::asprintf("%.2f", hcp.values[10]))
                                .arg(hcp.counts[10]));
    w.Hover(0, 99);  // outside: the text stays
    QVERIFY(w.hoverText().startsWith("HCP, HCP 10"));
    // The mouse over a drawn bar of the exact odds.
    auto* bars = qobject_cast<QBarSeries*>(w.chart()->series().value(0));
    QVERIFY(bars && bars->count() == 2);
    // Emitting the bar set's hovered signal stands in for the mouse over category 37 of the second
    // set, the exact odds.
    emit bars->barSets().at(1)->hovered(true, 37);
    QVERIFY2(w.hoverText().startsWith(QString(kRandomHandSeries) + ", HCP 37: 0.00%"), qPrintable(w.hoverText()));
  }

  void exportWritesPictures_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("starts");
    // Each format is recognized by how its file begins.
    QTest::newRow("png") << "png" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "svg" << QByteArray("<?xml");
  }
  void exportWritesPictures() {
    QFETCH(QString, format);
    QFETCH(QByteArray, starts);
    CChartWindow w(stats_->chart, "Tosk11");
    QVERIFY(w.Show("North", "HCP"));
    const QString path = dir_.filePath("chart." + format);
    QString error;
    QVERIFY(format == "png" ? w.ExportPng(path, &error) : w.ExportSvg(path, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(starts));
    // The SVG text carries the chart's subject and statistic.
    if (format == "svg") QVERIFY(bytes.contains("North: HCP"));

    // A folder that does not exist: the failure names the file, nothing is left.
    const QString bad = dir_.filePath("missing/chart." + format);
    QVERIFY(!(format == "png" ? w.ExportPng(bad, &error) : w.ExportSvg(bad, &error)));
    QVERIFY2(error.startsWith(bad + ": "), qPrintable(error));
    QVERIFY(!QFile::exists(bad));
  }

  // View > Charts (menu and toolbar) charts the active document's last run, and
  // says so when there is none yet.
  void viewChartsOpensTheLastRun() {
    // Frame keeps its files in a temporary folder and records every message box instead of showing
    // it.
    tosk::test::Frame t;
    t.app.threads = 2;
    t.app.shared.run.outputBaseName = t.Path("out").toStdString();
    CTosk1Doc* doc = t.frame->NewDocument();
    doc->data().settings.run.firstHandCount = 2000;
    QAction* charts = t.frame->FindAction("&View", "&Charts");
    // Charts stays enabled with no run yet; triggering it then gives one message and opens no
    // chart window.
    QVERIFY(charts && charts->isEnabled());
    QVERIFY(t.frame->toolBar()->actions().contains(charts));
    charts->trigger();
    QCOMPARE(t.messages.size(), 1);
    QVERIFY(!t.frame->findChild<CChartWindow*>());

    // Set up before the trigger, because the run action opens its monitor modally; the answer
    // clicks Start.
    tosk::test::WhenModal([](QWidget* w) { static_cast<RunMonitor*>(w)->startButton()->click(); });
    t.frame->FindAction("Run program", "Run Get Statistics")->trigger();
    charts->trigger();
    auto* w = t.frame->findChild<CChartWindow*>();
    QVERIFY(w && w->isVisible());
    QVERIFY(w->Show("West", "HCP"));
    qint64 total = 0;
    for (qint64 c : w->shown().series[0].counts) total += c;
    // The per-category counts add up to the number of hands found that the stored run records.
    QCOMPARE(total, qint64(FindChartRun(*doc)->data["found"]));
    QVERIFY(total > 0);
    QCOMPARE(w->shown().series.last().name, QString(kRandomHandSeries));  // a new document has no conditions

    // A file utility run replaces the report, and the charts go with it.
    t.app.shared.files.pbnInput = t.Path("nothere").toStdString();
    tosk::test::WhenModal([](QWidget* w) {
      // Answers the message box the utility dialog raises next; passing w keeps the dialog itself
      // from being taken for it.
      tosk::test::DismissMessage(nullptr, w);  // the missing input is named in a box
      static_cast<CFileUtilityDlg*>(w)->ButtonOf(FileOperation::kConvertPbnToPdd)->click();
    });
    t.frame->FindAction("Run program", "File Utility")->trigger();
    // After the utility run the document has no chart run, so the second Charts trigger gives a
    // second message.
    QVERIFY(!FindChartRun(*doc));
    charts->trigger();
    QCOMPARE(t.messages.size(), 2);
  }

  void printsOnePage() {
    CChartWindow w(dd_->chart, "Tosk11");
    QVERIFY(w.Show("North-South", "Make and sacrifice"));
    QPrinter printer;
    // PDF output to a file, so no real printer is needed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath("chart.pdf"));
    QVERIFY(w.Print(printer));
    QFile pdf(dir_.filePath("chart.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
  }
};

QTEST_MAIN(ChartsTest)
#include "tst_charts.moc"
