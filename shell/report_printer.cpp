#include "shell/report_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <ctime>

namespace tosk {
namespace {

int ToDevice(int twips, int dpi) { return int((int64_t(twips) * dpi + 720) / 1440); }

QFont MakePrinterFont(const PrinterFont& f, int dpi) {
  QFont font(f.face);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(std::max(1, ToDevice(f.heightTwips, dpi)));
  font.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
  font.setItalic(f.italic);
  return font;
}

bool IsMarginMarker(const std::string& line) { return line == "\x01" || line == "\x01\x01"; }

}  // namespace

int LastPrintPage(const ReportBuffer& report) {
  return report.count() / std::max(1, report.linesPerPage()) + 1;
}

bool PageHasLines(const ReportBuffer& report, int page) {
  if (page <= 1) return true;
  return int64_t(page - 1) * report.linesPerPage() < report.count();
}

QString CtimeNow() {
  std::time_t now = std::time(nullptr);
  char buf[64] = {};
  if (const char* t = std::ctime(&now)) std::snprintf(buf, sizeof buf, "%s", t);
  QString s = QString::fromLatin1(buf);
  while (s.endsWith('\n')) s.chop(1);
  return s;
}

void PrintReportPage(QPainter& painter, int dpi, const ReportBuffer& report,
                     const PrinterFont& pf, const QString& title, int page,
                     const QString& when) {
  painter.save();
  QFont font = MakePrinterFont(pf, dpi);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QFontMetrics fm(font, painter.device());
  // Text is placed by the top of its cell, as the page layout is given.
  auto textAt = [&](int xTwips, int yTwips, const QString& text) {
    painter.drawText(ToDevice(xTwips, dpi), ToDevice(yTwips, dpi) + fm.ascent(), text);
  };

  textAt(0, 0, QString::fromLatin1(kPrintHeader) + when);

  const int perPage = std::max(1, report.linesPerPage());
  const int first = (page - 1) * perPage;
  const int lineHeight = fm.height() + fm.leading();
  const int lineTwips = std::max(1, int((int64_t(lineHeight) * 1440 + dpi / 2) / dpi));
  int margin = kPrintMarginTwips;
  int y = kPrintFirstLineTwips;
  const int last = std::min(report.count(), report.capacity() - 1);
  for (int i = first; i < first + perPage && i <= last; ++i) {
    y += lineTwips;
    const std::string& line = report.line(i);
    if (line == "\x01") margin = 0;
    if (line == "\x01\x01") margin = kPrintWideMarginTwips;
    if (!IsMarginMarker(line) && !line.empty())
      textAt(margin, y, QString::fromLatin1(line.data(), qsizetype(line.size())));
    if (i == report.count()) break;
  }

  // The footer stands at 15000 twips, or lower when a full page of lines in this
  // font would reach it: a 7-point fixed-pitch line is about 159 twips, so the
  // 93rd line ends near 15150 and would otherwise be overprinted.
  const int footer = std::max(kPrintFooterTwips, kPrintFirstLineTwips + (perPage + 1) * lineTwips);
  textAt(0, footer, QStringLiteral("Document %1").arg(title));
  QString pageText = QString::asprintf("Page %d", page);
  int width = fm.horizontalAdvance(pageText);
  painter.drawText(ToDevice(kPrintRightTwips, dpi) - width, ToDevice(footer, dpi) + fm.ascent(),
                   pageText);
  painter.restore();
}

int PrintReport(QPrinter& printer, CTosk1Doc& doc) {
  const ReportBuffer& report = doc.data().report;
  int from = 1, to = LastPrintPage(report);
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::max(from, printer.fromPage());
    to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
  }
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const PrinterFont& font = doc.printerFont();
  const QString when = CtimeNow();
  const int dpi = printer.resolution();
  int printed = 0;
  for (int p = from; p <= to; ++p) {
    if (!PageHasLines(report, p)) continue;
    if (printed > 0) printer.newPage();
    PrintReportPage(painter, dpi, report, font, doc.title(), p, when);
    ++printed;
  }
  painter.end();
  return printed;
}

}  // namespace tosk
