// The chart window: the last run's statistics of a document drawn as bar charts,
// one subject (seat, partnership) and statistic at a time, with the exact odds of
// a random hand beside them when the run dealt every hand without conditions.
// Values show on hover; the chart exports to PNG and SVG and prints through the
// printer the report uses.
#pragma once
#include <QFont>
#include <QString>
#include <QWidget>

#include "shell/chart_data.h"
#include "shell/chart_run.h"

class QBarCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPrinter;

namespace tosk {

class CChartWindow : public QWidget {
  Q_OBJECT
 public:
  CChartWindow(const ChartRun& run, const QString& documentTitle, QWidget* parent = nullptr);

  QComboBox* subjectPicker() const { return subject_; }
  QComboBox* statisticPicker() const { return statistic_; }
  // Picks a subject and statistic by name; false when the run has no such chart.
  bool Show(const QString& subject, const QString& statistic);
  const ChartData& shown() const { return shown_; }
  QChart* chart() const;
  // The text of the bar under the mouse (also shown as a tooltip).
  QString hoverText() const;
  // Shows the value of bar `index` of series `series`, as hovering it does.
  void Hover(int series, int index);

  // Written under a temporary name and renamed; on failure error names the file
  // and the reason and nothing is left behind.
  bool ExportPng(const QString& path, QString* error);
  bool ExportSvg(const QString& path, QString* error);
  // Draws the chart on one page, under the document title; false when the printer
  // cannot be painted on.
  bool Print(QPrinter& printer);

 public slots:
  void OnExportPng();
  void OnExportSvg();
  void OnPrint();

 private:
  void FillStatistics();
  void Redraw();
  // Sizes the category labels to the room each bar has in `plot`.
  void FitLabels(QBarCategoryAxis* axis, const QRectF& plot);
  bool Export(const QString& path, const QString& format, QString* error);
  void ReportError(const QString& error);

  ChartRun run_;
  QString documentTitle_;
  ChartData shown_;
  QComboBox* subject_ = nullptr;
  QComboBox* statistic_ = nullptr;
  QChartView* view_ = nullptr;
  QLabel* hover_ = nullptr;
  QFont baseLabelFont_;
};

// `path`, with "." and `extension` added when its name has no extension.
QString WithExtension(const QString& path, const QString& extension);

class CTosk1Doc;

// Opens a chart window over the document's last run (deleted when closed); null
// when no run has left statistics to chart.
CChartWindow* OpenChartWindow(const CTosk1Doc& doc, QWidget* parent);

}  // namespace tosk
