/*
 * A top-level window that shows one bar chart at a time from a ChartRun. It has pickers for
 * subject and statistic, a hover readout, PNG and SVG export, and printing. Picking a subject
 * refills the statistics through FillStatistics, which redraws; picking a statistic only redraws.
 * Redraw keeps the built ChartData in shown_, which Hover, FitLabels and the exports read. It then
 * replaces the view's chart and ties label fitting to the new chart's plot area. OpenChartWindow
 * creates the window for a document, sizes and places it within the parent's screen, and has it
 * deleted on close.
 */
#include "shell/chart_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/tosk_doc.h"
#include "shell/tosk_view.h"

namespace tosk {

CChartWindow::CChartWindow(const ChartRun& run, const QString& documentTitle, QWidget* parent)
    : QWidget(parent, Qt::Window), run_(run), documentTitle_(documentTitle) {
  setWindowTitle(QStringLiteral("Charts - %1").arg(documentTitle));
  subject_ = new QComboBox(this);
  statistic_ = new QComboBox(this);
  // Items are added before the signals are connected, so no handler runs yet; FillStatistics is
  // called once explicitly at the end.
  subject_->addItems(ChartSubjects(run_.data));
  // An empty chart to start with; the first Redraw replaces and deletes it.
  view_ = new QChartView(new QChart, this);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setMinimumSize(640, 400);
  hover_ = new QLabel(this);

  auto* picker = new QHBoxLayout;
  picker->addWidget(new QLabel(QStringLiteral("Seat"), this));
  picker->addWidget(subject_, 1);
  picker->addWidget(new QLabel(QStringLiteral("Statistic"), this));
  picker->addWidget(statistic_, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(hover_, 1);
  auto* png = new QPushButton(QStringLiteral("Export PNG..."), this);
  auto* svg = new QPushButton(QStringLiteral("Export SVG..."), this);
  auto* print = new QPushButton(QStringLiteral("Print..."), this);
  buttons->addWidget(png);
  buttons->addWidget(svg);
  buttons->addWidget(print);
  auto* top = new QVBoxLayout(this);
  top->addLayout(picker);
  top->addWidget(view_, 1);
  top->addLayout(buttons);

  connect(subject_, &QComboBox::currentIndexChanged, this, [this] { FillStatistics(); });
  connect(statistic_, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
  connect(png, &QPushButton::clicked, this, &CChartWindow::OnExportPng);
  connect(svg, &QPushButton::clicked, this, &CChartWindow::OnExportSvg);
  connect(print, &QPushButton::clicked, this, &CChartWindow::OnPrint);
  FillStatistics();
  // Wide enough for an upright label under each of 41 bars in a readable face.
  resize(1200, 640);
}

QChart* CChartWindow::chart() const { return view_->chart(); }

// Changing the subject runs FillStatistics at once, so the statistic is looked up in the new
// subject's list; false when either name is not offered, though a found subject stays selected.
bool CChartWindow::Show(const QString& subject, const QString& statistic) {
  const int s = subject_->findText(subject);
  if (s < 0) return false;
  subject_->setCurrentIndex(s);
  const int t = statistic_->findText(statistic);
  if (t < 0) return false;
  statistic_->setCurrentIndex(t);
  return true;
}

void CChartWindow::FillStatistics() {
  // Keep the statistic when the new subject has it: flipping through the seats
  // compares like with like.
  const QString keep = statistic_->currentText();
  {
    // Blocking keeps clear, addItems and setCurrentIndex from each starting a Redraw; exactly one
    // follows below.
    const QSignalBlocker block(statistic_);
    statistic_->clear();
    statistic_->addItems(ChartStatistics(run_.data, subject_->currentText()));
    const int i = statistic_->findText(keep);
    statistic_->setCurrentIndex(i >= 0 ? i : 0);
  }
  Redraw();
}

void CChartWindow::Redraw() {
  shown_ = BuildChart(run_.data, subject_->currentText(), statistic_->currentText(), run_.randomHands);
  hover_->clear();
  auto* chart = new QChart;
  chart->setTitle(shown_.title);
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* bars = new QBarSeries;
  // Starting both at 0 keeps 0 inside the value axis whatever the data.
  double low = 0, high = 0;
  for (int k = 0; k < shown_.series.size(); ++k) {
    const ChartSeries& s = shown_.series[k];
    auto* set = new QBarSet(s.name);
    for (double v : s.values) {
      set->append(v);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    // k is captured by value, so each bar set reports its own index into shown_.series.
    connect(set, &QBarSet::hovered, this, [this, k](bool on, int index) {
      if (!on) return;
      Hover(k, index);
      QToolTip::showText(QCursor::pos(), hover_->text(), view_);
    });
    bars->append(set);
  }
  chart->addSeries(bars);
  auto* x = new QBarCategoryAxis;
  x->append(shown_.categories);
  x->setTitleText(shown_.categoryTitle);
  // Every category keeps its label: wide rows (HCP 0..40, the 39 patterns) get
  // upright labels in a face that fits the room each bar has (see FitLabels).
  int widest = 0;
  for (const QString& c : shown_.categories) widest = std::max(widest, int(c.size()));
  // Single-character categories count as 2 wide. Example: tricks have 14 * 2 = 28, so their labels
  // stay flat; HCP has 41 * 2 = 82, so its labels turn upright.
  if (shown_.categories.size() * std::max(widest, 2) > 40) x->setLabelsAngle(-90);
  auto* y = new QValueAxis;
  if (shown_.valueTitle == QLatin1String(kCoefficientTitle)) {
    // A correlation lies within -1..1: the axis shows that scale, not a padded one.
    y->setRange(low < 0 ? -1.0 : 0.0, 1.0);
    y->setTickCount(low < 0 ? 9 : 5);
  } else {
    // 10% headroom above the highest bar, then rounded by applyNiceNumbers; all-zero data gets
    // 0..1.
    y->setRange(low < 0 ? low * 1.1 : 0, high > 0 ? high * 1.1 : 1);
    y->applyNiceNumbers();
  }
  y->setTitleText(shown_.valueTitle);
  // Percentage axes show whole numbers, and coefficient axes two decimals.
  y->setLabelFormat(shown_.valueTitle.startsWith(QLatin1Char('%')) ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  bars->attachAxis(x);
  bars->attachAxis(y);
  // The view releases its previous chart without deleting it, so it is deleted here, after the new
  // one is in place.
  QChart* old = view_->chart();
  view_->setChart(chart);
  delete old;
  // Fitting always starts from the new axis' own face, so labels can grow back when the window
  // widens.
  baseLabelFont_ = x->labelsFont();
  connect(chart, &QChart::plotAreaChanged, this, [this, x](const QRectF& plot) { FitLabels(x, plot); });
  FitLabels(x, chart->plotArea());
}

// Example: a plot 1000 wide with 41 categories gives 1000 / 42 - 10 - 2, about 11.8 pixels, so
// upright labels need a line height of at most 11.8.
void CChartWindow::FitLabels(QBarCategoryAxis* axis, const QRectF& plot) {
  // Qt Charts cuts a label to "..." when it is wider than its bar's room less a
  // padding each side; an upright label's width is its line height. The face
  // shrinks (down to a floor) until that fits, and grows back with the window.
  const int count = int(shown_.categories.size());
  if (count == 0 || plot.width() <= 0) return;
  constexpr qreal kPadding = 5.0;  // the padding Qt Charts keeps on each side of a label
  const qreal room = plot.width() / (count + 1) - 2 * kPadding - 2;
  QFont font = baseLabelFont_;
  const bool upright = axis->labelsAngle() != 0;
  auto fits = [&](const QFont& f) {
    const QFontMetricsF m(f);
    qreal widest = 0;
    for (const QString& c : shown_.categories) widest = std::max(widest, m.horizontalAdvance(c));
    return (upright ? m.height() : widest) <= room;
  };
  // Shrinks in half-point steps while the labels do not fit, stopping at 5 points.
  for (qreal size = font.pointSizeF(); size > 5.0 && !fits(font); size -= 0.5) font.setPointSizeF(size - 0.5);
  // The font is set only when it changed, which avoids another layout pass.
  if (font != axis->labelsFont()) axis->setLabelsFont(font);
}

void CChartWindow::Hover(int series, int index) {
  if (series < 0 || series >= shown_.series.size()) return;
  const ChartSeries& s = shown_.series[series];
  // Bounds checks against both the series and the categories, since a hover may name a bar the
  // current data does not have.
  if (index < 0 || index >= s.values.size() || index >= shown_.categories.size()) return;
  const bool percent = shown_.valueTitle.startsWith(QLatin1Char('%'));
  // Example: "Spades, cards 5: 22.50% (1234)"; coefficients get four decimals, and the count in
  // brackets appears only for series that keep counts.
  QString text = QStringLiteral("%1, %2 %3: %4")
                     .arg(s.name, shown_.categoryTitle, shown_.categories[index],
                          percent ? QString::asprintf("%.2f%%", s.values[index])
                                  : QString::asprintf("%.4f", s.values[index]));
  if (index < s.counts.size()) text += QStringLiteral(" (%1)").arg(s.counts[index]);
  hover_->setText(text);
}

QString CChartWindow::hoverText() const { return hover_->text(); }

bool CChartWindow::Export(const QString& path, const QString& format, QString* error) {
  // QSaveFile writes aside and replaces the target only on commit, so a failed export leaves any
  // existing file untouched.
  QSaveFile file(path);
  bool ok = file.open(QIODevice::WriteOnly);
  // Any format other than "svg" is written as PNG.
  if (ok && format == QLatin1String("svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    // The picture has the view's on-screen size in pixels.
    svg.setSize(view_->size());
    svg.setViewBox(QRect(QPoint(0, 0), view_->size()));
    svg.setTitle(shown_.title);
    QPainter painter;
    ok = painter.begin(&svg);
    if (ok) {
      view_->render(&painter);
      painter.end();
    }
  } else if (ok) {
    ok = view_->grab().save(&file, "PNG");
  }
  if (ok) ok = file.commit();
  if (!ok && error) {
    // Falls back to a generic reason when the file reports none, for example when the painter or
    // the PNG encoder failed.
    const QString reason = file.errorString();
    *error = QStringLiteral("%1: %2").arg(path, reason.isEmpty() ? QStringLiteral("cannot write the picture") : reason);
  }
  return ok;
}

bool CChartWindow::ExportPng(const QString& path, QString* error) { return Export(path, QStringLiteral("png"), error); }
bool CChartWindow::ExportSvg(const QString& path, QString* error) { return Export(path, QStringLiteral("svg"), error); }

bool CChartWindow::Print(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  // A header two lines tall in the painter's font holds the document title above the chart.
  const int header = painter.fontMetrics().height() * 2;
  painter.drawText(QRect(page.left(), page.top(), page.width(), header), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Document %1").arg(documentTitle_));
  // The chart keeps the proportions it has on screen, as large as the page allows.
  const QRect area(page.left(), page.top() + header, page.width(), page.height() - header);
  // Example: a 1200 by 560 view on a 4800 by 6000 area scales to 4800 by 2240.
  QSize size = view_->size();
  size.scale(area.size(), Qt::KeepAspectRatio);
  view_->render(&painter, QRect(area.topLeft(), size));
  painter.end();
  return true;
}

void CChartWindow::ReportError(const QString& error) {
  QMessageBox::warning(this, windowTitle(), error);
}

// An empty path (a cancelled dialog) stays empty, and a path with any suffix is left as it is;
// only "chart" becomes "chart.png".
QString WithExtension(const QString& path, const QString& extension) {
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + QLatin1Char('.') + extension;
}

void CChartWindow::OnExportPng() {
  const QString path = WithExtension(QFileDialog::getSaveFileName(this, QStringLiteral("Export PNG"), QString(),
                                                                  QStringLiteral("PNG picture (*.png)")),
                                     QStringLiteral("png"));
  QString error;
  if (!path.isEmpty() && !ExportPng(path, &error)) ReportError(error);
}

void CChartWindow::OnExportSvg() {
  const QString path = WithExtension(QFileDialog::getSaveFileName(this, QStringLiteral("Export SVG"), QString(),
                                                                  QStringLiteral("SVG picture (*.svg)")),
                                     QStringLiteral("svg"));
  QString error;
  if (!path.isEmpty() && !ExportSvg(path, &error)) ReportError(error);
}

void CChartWindow::OnPrint() {
  // A reference from CTosk1View::SharedPrinter, so the choices made in the dialog stay on that
  // printer.
  QPrinter& printer = CTosk1View::SharedPrinter();
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!Print(printer)) ReportError(QStringLiteral("%1: cannot print").arg(printer.printerName()));
}

CChartWindow* OpenChartWindow(const CTosk1Doc& doc, QWidget* parent) {
  const ChartRun* run = FindChartRun(doc);
  // No window when no run has left chart data.
  if (!run) return nullptr;
  auto* window = new CChartWindow(*run, doc.title(), parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Over the main window, inside its screen, rather than where the window
  // manager puts a new top-level window.
  if (parent) {
    const QWidget* over = parent->window();
    const QRect room = over->screen() ? over->screen()->availableGeometry() : QRect();
    // At most 95% of the free area: on a 1366 by 768 screen that is 1297 by 729, so a 1200 by 640
    // window keeps its size.
    if (room.isValid()) window->resize(window->size().boundedTo(room.size() * 19 / 20));
    QRect place(QPoint(0, 0), window->size());
    place.moveCenter(over->frameGeometry().center());
    if (room.isValid()) {
      // The upper bound never falls below the lower one, which std::clamp requires even when the
      // window is wider than the room; the window then sits at the room's left edge.
      place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width())));
      place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height())));
    }
    window->move(place.topLeft());
  }
  window->show();
  return window;
}

}  // namespace tosk
