// CTosk1Doc: one open document of the desktop program: its settings, report and
// display font (a tosk::Document), the printer font, file name and modified flag.
#pragma once
#include <QFont>
#include <QObject>
#include <QString>
#include <memory>

#include "settings/document_file.h"

namespace tosk {

struct ChartRun;

// The printer font as the printer font command leaves it: height in twips.
struct PrinterFont {
  QString face = QStringLiteral("Courier New");
  int heightTwips = 140;
  int weight = 400;  // 100..900, as the font dialog gives it
  bool italic = false;
};

class CTosk1Doc : public QObject {
  Q_OBJECT
 public:
  explicit CTosk1Doc(QString title, QObject* parent = nullptr);

  Document& data() { return data_; }
  const Document& data() const { return data_; }

  // "Tosk11" for a new document, the file name once saved or opened.
  QString title() const { return title_; }
  QString path() const { return path_; }
  void SetPath(const QString& path);

  bool modified() const { return modified_; }
  void SetModified(bool modified = true);

  // Created at the first print (or by the printer font command) and kept.
  bool hasPrinterFont() const { return hasPrinterFont_; }
  const PrinterFont& printerFont();
  void SetPrinterFont(const PrinterFont& font);

  // The last run's statistics document for the chart window, kept in memory
  // only; null when the last run left none. The run's worker fills it and the
  // document takes it over as it is: a large document is never copied.
  const std::shared_ptr<const ChartRun>& chartRun() const { return chartRun_; }
  void SetChartRun(std::shared_ptr<const ChartRun> run) { chartRun_ = std::move(run); }

  // The seed of the last statistics run of this document (0: none yet); kept in
  // memory only.
  uint64_t lastSeed() const { return lastSeed_; }
  void SetLastSeed(uint64_t seed) { lastSeed_ = seed; }

  // Every view redraws (after a run, a font change or an open).
  void UpdateAllViews() { emit changed(); }

 signals:
  void changed();
  void titleChanged();
  // A run put a new report in: the views show it from its first line.
  void reportReplaced();

 private:
  Document data_;
  QString title_;
  QString path_;
  bool modified_ = false;
  bool hasPrinterFont_ = false;
  PrinterFont printerFont_;
  std::shared_ptr<const ChartRun> chartRun_;
  uint64_t lastSeed_ = 0;
};

}  // namespace tosk
