// The printed page of a report: header with date and time, the lines of the page
// with their left margin, and the footer with document title and page number.
// Laid out in twips (1/1440 inch) from the top left of the printable area.
#pragma once
#include <QString>

#include "shell/tosk_doc.h"

class QPainter;
class QPrinter;

namespace tosk {

constexpr char kPrintHeader[] = "      Zorvan's Bridge simulation program                  ";
constexpr int kPrintFirstLineTwips = 240;
constexpr int kPrintFooterTwips = 15000;
constexpr int kPrintRightTwips = 11520;
constexpr int kPrintMarginTwips = 600;
constexpr int kPrintWideMarginTwips = 1000;

// Where the parts of a printed page go for one font on one paper, in twips from
// the top left of the printable area. At the default font a page holds
// `linesPerPage` report lines below the header, then the footer. The block from
// header to footer sits with equal room above and below it (at most half an
// inch): on a page whose top and bottom margins are equal, header and footer
// are as far from their paper edges. A font too large for that gets as many
// lines a page as the paper holds, header and footer on the printable area's
// first and last lines, so that every line is printed once and every page keeps
// its footer; the page number ends inside the paper.
struct PageLayout {
  int lineTwips = 1;
  int linesPerPage = 93;  // report lines on each printed page
  int headerTwips = 0;    // top of the header line
  int footerTwips = kPrintFooterTwips;  // top of the footer line
  int rightTwips = kPrintRightTwips;
};
PageLayout LayoutPages(int lineTwips, int reportLinesPerPage, int paperWidthTwips, int paperHeightTwips);
// The layout for `font` on the printable area of `printer`.
PageLayout LayoutFor(QPrinter& printer, const PrinterFont& font, int reportLinesPerPage);

// The margins of the report's pages: narrow, and the same at top and bottom, so
// that the default layout (93 lines and the footer) fits Letter as well as A4.
void SetReportMargins(QPrinter& printer);
// Makes the top and bottom margins equal (the larger of the two), keeping what
// the printer cannot print on out of both.
void EvenReportMargins(QPrinter& printer);

// The PDF file a print of `title` proposes: its name without extension, ".pdf",
// in `folder` (the folder of the last PDF written, or the current one).
QString PdfNameFor(const QString& title, const QString& folder);

// The page range the print dialog offers: 1 .. line count / lines a page + 1.
int LastPrintPage(const ReportBuffer& report, int linesPerPage);
inline int LastPrintPage(const ReportBuffer& report) { return LastPrintPage(report, report.linesPerPage()); }
// Whether page p has anything to print: page 1 always; a later page only when
// it starts before the last line (a report that fills its pages exactly does
// not end with a page of nothing but header and footer).
bool PageHasLines(const ReportBuffer& report, int linesPerPage, int page);
inline bool PageHasLines(const ReportBuffer& report, int page) {
  return PageHasLines(report, report.linesPerPage(), page);
}

// Draws page `page` (1-based) on a painter whose device has `dpi` dots per inch.
// `when` is the header's date and time text.
void PrintReportPage(QPainter& painter, int dpi, const ReportBuffer& report, const PrinterFont& font,
                     const PageLayout& layout, const QString& title, int page, const QString& when);

// The whole print job, named after the document: the pages the printer's range
// selects (all when none), skipping pages without lines. Returns the number of
// pages printed; -1 when the printer could not be opened (no printer, an
// unwritable file) or failed while printing.
int PrintReport(QPrinter& printer, CTosk1Doc& doc);

// The message for a print job that failed: which document, and the file or
// printer it could not reach.
QString PrintFailure(const QPrinter& printer, const QString& title);

// The C library's ctime text of now, without its line feed.
QString CtimeNow();

}  // namespace tosk
