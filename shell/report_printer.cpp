/*
 * Prints a report buffer as pages. LayoutPages turns one line height, the wanted lines a page and
 * the printable area into twip positions, and LayoutFor measures the printer font to feed it.
 * PrintReport evens the margins, lays out the pages, clamps the dialog's page range and draws each
 * page that has lines with PrintReportPage. Positions stay in twips until drawing, where ToDevice
 * converts them at the printer's resolution. Every page of one job carries the same header time.
 */
#include "shell/report_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <ctime>

#include "shell/font_choice.h"

namespace tosk {
namespace {

// Rounds to the nearest device pixel: 240 twips at 600 dpi gives (144000 + 720) / 1440 = 100. The
// 64-bit product keeps large twip values at high resolutions from overflowing.
int ToDevice(int twips, int dpi) { return int((int64_t(twips) * dpi + 720) / 1440); }

// Only face, height, weight and italics come from the stored font. The pitch and type-writer hint
// ask for a fixed-pitch face so report columns line up, the pixel size is at least 1, and the
// weight is clamped to the 100..900 range of QFont weights.
QFont MakePrinterFont(const PrinterFont& f, int dpi) {
  QFont font(FaceInUse(f.face));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(std::max(1, ToDevice(f.heightTwips, dpi)));
  font.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
  font.setItalic(f.italic);
  return font;
}

bool IsMarginMarker(const std::string& line) { return line == "\x01" || line == "\x01\x01"; }

}  // namespace

// Default case, 150-twip lines and 93 lines on 15500 twips of paper: footer = max(15000, 240 + 94
// * 150 = 14340) = 15000, block = 15150, header = min(350 / 2, 720) = 175, footer top = 15500 -
// 175 - 150 = 15175, which leaves 175 twips under the footer line too.
PageLayout LayoutPages(int lineTwips, int reportLinesPerPage, int paperWidthTwips, int paperHeightTwips) {
  PageLayout layout;
  layout.lineTwips = std::max(1, lineTwips);
  layout.linesPerPage = std::max(1, reportLinesPerPage);
  // A full page of small lines would reach the footer: it goes below them.
  const int footer =
      std::max(kPrintFooterTwips, kPrintFirstLineTwips + (layout.linesPerPage + 1) * layout.lineTwips);
  const int block = footer + layout.lineTwips;
  if (block <= paperHeightTwips) {
    // Equal room above the header and below the footer.
    constexpr int kMostRoom = 720;
    layout.headerTwips = std::min((paperHeightTwips - block) / 2, kMostRoom);
    layout.footerTwips = paperHeightTwips - layout.headerTwips - layout.lineTwips;
  } else {
    // Font too large, say 200-twip lines on 15000 twips: the footer goes on the last line at
    // 14800, and (14800 - 240) / 200 - 1 = 71 lines fit, fewer than the 93 asked. The floor of two
    // lines keeps the footer below the header on tiny paper.
    layout.headerTwips = 0;
    layout.footerTwips = std::max(kPrintFirstLineTwips + 2 * layout.lineTwips, paperHeightTwips - layout.lineTwips);
    const int fit = (layout.footerTwips - kPrintFirstLineTwips) / layout.lineTwips - 1;
    layout.linesPerPage = std::clamp(fit, 1, layout.linesPerPage);
  }
  layout.rightTwips = std::min(kPrintRightTwips, paperWidthTwips);
  return layout;
}

PageLayout LayoutFor(QPrinter& printer, const PrinterFont& font, int reportLinesPerPage) {
  const int dpi = std::max(1, printer.resolution());
  const QFontMetrics fm(MakePrinterFont(font, dpi), &printer);
  // Line height is the font's height plus leading in device pixels, converted to twips with
  // rounding. The printable rectangle is converted the same way but truncated.
  const int lineTwips = int((int64_t(fm.height() + fm.leading()) * 1440 + dpi / 2) / dpi);
  const QRect paper = printer.pageLayout().paintRectPixels(dpi);
  return LayoutPages(lineTwips, reportLinesPerPage, int(int64_t(paper.width()) * 1440 / dpi),
                     int(int64_t(paper.height()) * 1440 / dpi));
}

void SetReportMargins(QPrinter& printer) {
  printer.setPageMargins(QMarginsF(0.25, 0.1, 0.25, 0.1), QPageLayout::Inch);
  EvenReportMargins(printer);
}

void EvenReportMargins(QPrinter& printer) {
  // The printer raises margins it cannot print in to its least ones; the
  // larger of top and bottom then goes to both.
  const QMarginsF m = printer.pageLayout().margins(QPageLayout::Inch);
  const double vertical = std::max(m.top(), m.bottom());
  if (m.top() != vertical || m.bottom() != vertical)
    printer.setPageMargins(QMarginsF(m.left(), vertical, m.right(), vertical), QPageLayout::Inch);
}

QString PdfNameFor(const QString& title, const QString& folder) {
  const QFileInfo named(title);
  // A title with an extension drops only its last one, so "a.b.txt" gives "a.b.pdf"; a title
  // without one keeps its whole name. An empty folder means the current directory.
  const QString base = named.suffix().isEmpty() ? named.fileName() : named.completeBaseName();
  return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(base + QStringLiteral(".pdf"));
}

int LastPrintPage(const ReportBuffer& report, int linesPerPage) {
  // Integer division plus one: 186 lines at 93 a page gives 3, though page 3 would hold no line;
  // PageHasLines drops such a page when printing.
  return report.count() / std::max(1, linesPerPage) + 1;
}

bool PageHasLines(const ReportBuffer& report, int linesPerPage, int page) {
  if (page <= 1) return true;
  return int64_t(page - 1) * std::max(1, linesPerPage) < report.count();
}

QString CtimeNow() {
  std::time_t now = std::time(nullptr);
  char buf[64] = {};
  // ctime returns null for a time it cannot convert; buf then stays empty and the header shows no
  // time.
  if (const char* t = std::ctime(&now)) std::snprintf(buf, sizeof buf, "%s", t);
  QString s = QString::fromLatin1(buf);
  while (s.endsWith('\n')) s.chop(1);
  return s;
}

void PrintReportPage(QPainter& painter, int dpi, const ReportBuffer& report, const PrinterFont& pf,
                     const PageLayout& layout, const QString& title, int page, const QString& when) {
  // The painter's state is restored at the end, so the font and pen set here do not carry over to
  // the caller.
  painter.save();
  QFont font = MakePrinterFont(pf, dpi);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QFontMetrics fm(font, painter.device());
  // Text is placed by the top of its cell, as the page layout is given.
  auto textAt = [&](int xTwips, int yTwips, const QString& text) {
    painter.drawText(ToDevice(xTwips, dpi), ToDevice(yTwips, dpi) + fm.ascent(), text);
  };

  textAt(0, layout.headerTwips, QString::fromLatin1(kPrintHeader) + when);

  const int perPage = layout.linesPerPage;
  const int first = (page - 1) * perPage;
  // A margin set by a marker line holds for the following lines of this page; each page starts
  // again at the normal margin.
  int margin = kPrintMarginTwips;
  // y is advanced before each line is drawn, so the first report line sits one line below the
  // first-line offset.
  int y = layout.headerTwips + kPrintFirstLineTwips;
  const int last = std::min(report.count(), report.capacity() - 1);
  for (int i = first; i < first + perPage && i <= last; ++i) {
    y += layout.lineTwips;
    const std::string& line = report.line(i);
    if (line == "\x01") margin = 0;
    if (line == "\x01\x01") margin = kPrintWideMarginTwips;
    // Marker lines and empty lines take a row but print nothing; bytes are read as Latin-1.
    if (!IsMarginMarker(line) && !line.empty())
      textAt(margin, y, QString::fromLatin1(line.data(), qsizetype(line.size())));
    if (i == report.count()) break;
  }

  textAt(0, layout.footerTwips, QStringLiteral("Document %1").arg(title));
  const QString pageText = QString::asprintf("Page %d", page);
  // The page number is right-aligned: its measured width is taken off the right edge in device
  // pixels.
  const int width = fm.horizontalAdvance(pageText);
  painter.drawText(ToDevice(layout.rightTwips, dpi) - width, ToDevice(layout.footerTwips, dpi) + fm.ascent(),
                   pageText);
  painter.restore();
}

QString PrintFailure(const QPrinter& printer, const QString& title) {
  // A PDF job names its output file; otherwise an empty printer name means no printer is
  // installed.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return QStringLiteral("Could not print %1: cannot write %2.").arg(title, printer.outputFileName());
  const QString name = printer.printerName();
  if (name.isEmpty()) return QStringLiteral("Could not print %1: no printer is installed.").arg(title);
  return QStringLiteral("Could not print %1 on the printer %2.").arg(title, name);
}

int PrintReport(QPrinter& printer, CTosk1Doc& doc) {
  const ReportBuffer& report = doc.data().report;
  const PrinterFont& font = doc.printerFont();
  printer.setDocName(doc.title());
  EvenReportMargins(printer);
  const PageLayout layout = LayoutFor(printer, font, report.linesPerPage());
  int from = 1, to = LastPrintPage(report, layout.linesPerPage);
  // A range from the dialog is cut to the pages the report has; a to-page of zero means up to the
  // last page.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::max(from, printer.fromPage());
    to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
  }
  QPainter painter;
  if (!painter.begin(&printer)) return -1;
  // The time is read once so that every page of the job shows the same header.
  const QString when = CtimeNow();
  const int dpi = printer.resolution();
  int printed = 0;
  for (int p = from; p <= to; ++p) {
    if (!PageHasLines(report, layout.linesPerPage, p)) continue;
    // A new page is begun only between printed pages, so skipped pages leave no blank sheets; a
    // failing newPage ends the job.
    if (printed > 0 && !printer.newPage()) {
      painter.end();
      return -1;
    }
    PrintReportPage(painter, dpi, report, font, layout, doc.title(), p, when);
    ++printed;
  }
  // A job whose painter or printer reports an error counts as failed even when every page was
  // drawn.
  if (!painter.end() || printer.printerState() == QPrinter::Error) return -1;
  return printed;
}

}  // namespace tosk
