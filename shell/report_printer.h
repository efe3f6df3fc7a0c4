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

// The page range the print dialog offers: 1 .. line count / linesPerPage + 1.
int LastPrintPage(const ReportBuffer& report);
// Whether page p has anything to print: page 1 always; a later page only when
// it starts before the last line (a report that fills its pages exactly does
// not end with a page of nothing but header and footer).
bool PageHasLines(const ReportBuffer& report, int page);

// Draws page `page` (1-based) on a painter whose device has `dpi` dots per inch.
// `when` is the header's date and time text.
void PrintReportPage(QPainter& painter, int dpi, const ReportBuffer& report,
                     const PrinterFont& font, const QString& title, int page,
                     const QString& when);

// The whole print job: the pages the printer's range selects (all when none),
// skipping pages without lines. Returns the number of pages printed.
int PrintReport(QPrinter& printer, CTosk1Doc& doc);

// The C library's ctime text of now, without its line feed.
QString CtimeNow();

}  // namespace tosk
