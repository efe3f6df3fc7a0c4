// What one chart shows, read from a run's statistics document (the JSON the runs
// hand out with their result, docs/json.md): the subjects (seats, partnerships)
// and statistics a run has, and for one pair of them the categories and series
// of values. Values are percentages of the hands (or deals) counted, computed as
// the report computes them, or plain coefficients for the correlations.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <nlohmann/json.hpp>

namespace tosk {

struct ChartSeries {
  QString name;
  QVector<double> values;  // one per category
  QVector<qint64> counts;  // the counts behind the values; empty for exact odds and coefficients
};

struct ChartData {
  QString title;
  QString categoryTitle;  // what the categories are (HCP, tricks, ...)
  QString valueTitle;     // "% of hands", "% of deals", "coefficient"
  QStringList categories;
  QList<ChartSeries> series;

  bool empty() const { return series.isEmpty(); }
};

// The subjects the run's document has charts for, in picker order: "North",
// "South", "East", "West", "North-South", "East-West".
QStringList ChartSubjects(const nlohmann::json& run);
// The statistics charted for a subject, in picker order.
QStringList ChartStatistics(const nlohmann::json& run, const QString& subject);

// The chart of one subject and statistic; empty when the run has no such data.
// randomHands: every hand of the run was dealt without conditions, so the exact
// distribution of a random hand is drawn beside the run's where it is known.
ChartData BuildChart(const nlohmann::json& run, const QString& subject, const QString& statistic,
                     bool randomHands);

// The value title of the correlation charts, whose values lie within -1..1.
inline constexpr char kCoefficientTitle[] = "coefficient";

// The name of the series with the exact odds of a random hand.
extern const char kRandomHandSeries[];

}  // namespace tosk
