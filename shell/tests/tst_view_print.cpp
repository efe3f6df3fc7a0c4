// The report view's scroll extent and drawing, and the printed pages: a print
// to PDF is read back with pdftotext.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QtTest>

#include "shell/report_printer.h"
#include "shell/tosk_view.h"
#include "test_util.h"

using namespace tosk;

namespace {

// Clears the report and writes lines numbered from 1, so each printed line can be matched back to
// its number.
void Fill(ReportBuffer& r, int lines) {
  r.Clear();
  for (int i = 0; i < lines; ++i) r.Line("report line %d", i + 1);
}

// The text of each page of a PDF, split at the form feeds pdftotext writes.
QStringList PdfPages(const QString& pdf) {
  QProcess p;
  // -layout keeps the horizontal position of the text, which the margin test measures; "-" sends
  // the text to standard output.
  p.start("pdftotext", {"-layout", pdf, "-"});
  // After 30 seconds without an end it gives up and returns no pages, so the page-count checks
  // fail.
  if (!p.waitForFinished(30000)) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
  // The last form feed leaves an empty piece after it, and that piece is dropped.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QString PrintToPdf(CTosk1Doc& doc, const QString& path, QPageSize::PageSizeId paper = QPageSize::Letter) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(paper));
  // The margins are set before printing so that PrintReport lays the pages out inside them.
  SetReportMargins(printer);
  PrintReport(printer, doc);
  return path;
}

}  // namespace

class ViewPrintTest : public QObject {
  Q_OBJECT
 private slots:
  void pageCountFollowsTheLineCount() {
    ReportBuffer r;
    Fill(r, 93);
    // 93 lines fill exactly one page at the default font, yet the dialog still offers 2 as the
    // last page.
    QCOMPARE(LastPrintPage(r), 2);  // what the print dialog offers
    QVERIFY(PageHasLines(r, 1));
    QVERIFY(!PageHasLines(r, 2));   // but a full first page prints alone
    Fill(r, 94);
    // One line more, 94, puts a line on page 2.
    QVERIFY(PageHasLines(r, 2));
    Fill(r, 0);
    // An empty report still prints page 1.
    QVERIFY(PageHasLines(r, 1));
  }

  void ninetyFourLinesPrintOnTwoPagesWithHeaderAndFooter() {
    QTemporaryDir dir;
    CTosk1Doc doc("Tosk11");
    Fill(doc.data().report, 94);
    QStringList pages = PdfPages(PrintToPdf(doc, dir.filePath("94.pdf")));
    if (qEnvironmentVariableIsSet("TOSK_KEEP_PDF")) QFile::copy(dir.filePath("94.pdf"), "/tmp/94.pdf");
    QCOMPARE(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
      QVERIFY2(pages[p].contains("Zorvan's Bridge simulation program"), qPrintable(pages[p].left(200)));
      QVERIFY(pages[p].contains("Document Tosk11"));
      QVERIFY(pages[p].contains(QStringLiteral("Page %1").arg(p + 1)));
    }
    QVERIFY(pages[0].contains("report line 1\n") || pages[0].contains("report line 1 "));
    QVERIFY(pages[0].contains("report line 93"));
    QVERIFY(!pages[0].contains("report line 94"));
    QVERIFY(pages[1].contains("report line 94"));
    // The header carries the date and time in the C library's form.
    QRegularExpression when(R"(\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4})");
    QVERIFY(when.match(pages[0]).hasMatch());

    // With 93 lines the report fits on a single page, the other side of the same boundary.
    Fill(doc.data().report, 93);
    QCOMPARE(PdfPages(PrintToPdf(doc, dir.filePath("93.pdf"))).size(), 1);
  }

  void everyLinePrintsOnceAndEveryPageHasItsFooter_data() {
    QTest::addColumn<int>("fontTwips");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("pages");  // 0: as many as the paper needs
    // At 93 lines a page, 250 lines print as 93 + 93 + 64, which is three pages.
    QTest::newRow("default font, Letter") << 140 << int(QPageSize::Letter) << 3;
    QTest::newRow("default font, A4") << 140 << int(QPageSize::A4) << 3;
    QTest::newRow("20-point choice, Letter") << 200 << int(QPageSize::Letter) << 0;
    QTest::newRow("20-point choice, A4") << 200 << int(QPageSize::A4) << 0;
    QTest::newRow("36-point choice, A4") << 360 << int(QPageSize::A4) << 0;
  }

  // 250 lines: at the default font 93 a page (three pages); at larger fonts as
  // many as the paper holds. No line lost or doubled, the footer whole on every
  // page, the page number inside the paper.
  void everyLinePrintsOnceAndEveryPageHasItsFooter() {
    QFETCH(int, fontTwips);
    QFETCH(int, paper);
    QFETCH(int, pages);
    QTemporaryDir dir;
    CTosk1Doc doc("Big");
    Fill(doc.data().report, 250);
    PrinterFont font;
    font.heightTwips = fontTwips;
    doc.SetPrinterFont(font);
    const QStringList text = PdfPages(PrintToPdf(doc, dir.filePath("p.pdf"), QPageSize::PageSizeId(paper)));
    if (pages) QCOMPARE(text.size(), pages);
    // Larger fonts fit fewer lines a page, so every row needs at least the three pages of the
    // default font.
    QVERIFY(text.size() >= 3);
    QMap<int, int> seen;
    const QRegularExpression line(R"(\breport line (\d+)\b)");
    for (int p = 0; p < text.size(); ++p) {
      QVERIFY2(text[p].contains("Document Big"), qPrintable(QStringLiteral("page %1").arg(p + 1)));
      // \b keeps "Page 1" from matching inside "Page 10".
      QVERIFY2(text[p].contains(QRegularExpression(QStringLiteral("\\bPage %1\\b").arg(p + 1))),
               qPrintable(text[p].right(200)));
      // Counts how often each line number appears, across all pages.
      for (auto it = line.globalMatch(text[p]); it.hasNext();) ++seen[it.next().captured(1).toInt()];
    }
    // 250 distinct numbers, each counted once, means no line was lost or printed twice.
    QCOMPARE(seen.size(), 250);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) QCOMPARE(it.value(), 1);
  }

  void headerAndFooterAreEquallyFarFromTheirEdges_data() {
    QTest::addColumn<int>("paper");
    QTest::newRow("A4") << int(QPageSize::A4);
    QTest::newRow("Letter") << int(QPageSize::Letter);
  }

  // Read back from the PDF: the header's top as far from the paper's top edge as
  // the footer's bottom from the bottom edge (within a point), and neither closer
  // than the margins SetReportMargins asks for.
  void headerAndFooterAreEquallyFarFromTheirEdges() {
    QFETCH(int, paper);
    QTemporaryDir dir;
    CTosk1Doc doc("Edges");
    Fill(doc.data().report, 150);
    const QString pdf = PrintToPdf(doc, dir.filePath("e.pdf"), QPageSize::PageSizeId(paper));
    QProcess p;
    // -bbox writes the first page as HTML, with the page size and a box for each word, in points
    // measured from the top.
    p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    QVERIFY(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    const QRegularExpression word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    const auto size = page.match(html);
    QVERIFY(size.hasMatch());
    const double height = size.captured(2).toDouble();
    double headerTop = -1, footerBottom = -1;
    for (auto it = word.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      // The first "Bridge" gives the header's top. "Edges", the document name in the footer, is
      // overwritten on each match, so its last occurrence gives the footer's bottom.
      if (m.captured(3) == "Bridge" && headerTop < 0) headerTop = m.captured(1).toDouble();
      if (m.captured(3) == "Edges") footerBottom = m.captured(2).toDouble();
    }
    QVERIFY(headerTop >= 0 && footerBottom >= 0);
    // y grows downward, so the gap below the footer is the page height minus the footer's bottom.
    const double above = headerTop, below = height - footerBottom;
    QVERIFY2(std::abs(above - below) <= 1.5, qPrintable(QStringLiteral("%1 pt above, %2 pt below").arg(above).arg(below)));
    // 0.1 inch is 7.2 points; one point less is allowed for rounding.
    QVERIFY2(above >= 0.1 * 72 - 1, qPrintable(QString::number(above)));
  }

  void printDialogProposesAPdfNamedAfterTheDocument() {
    // Only the final ".tos" becomes ".pdf"; a name without one gets ".pdf" added, and "a.b.tos"
    // keeps its inner dot.
    QCOMPARE(PdfNameFor("deals.tos", "/home/u/out"), QString("/home/u/out/deals.pdf"));
    QCOMPARE(PdfNameFor("Tosk12", "/tmp"), QString("/tmp/Tosk12.pdf"));
    QCOMPARE(PdfNameFor("a.b.tos", "/tmp"), QString("/tmp/a.b.pdf"));
  }

  void aFailedPrintIsShownAndTheJobCarriesTheDocumentName() {
    CTosk1Doc doc("Tosk12");
    Fill(doc.data().report, 10);
    CTosk1View view(&doc);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-directory/out.pdf");
    QString message;
    // Answers the error box the failed print shows and keeps its text in message.
    test::DismissMessage(&message);
    QVERIFY(!view.Print(printer));
    QVERIFY2(message.contains("Tosk12") && message.contains("/nonexistent-directory/out.pdf"), qPrintable(message));
    // The job carries the document's name even when the print fails.
    QCOMPARE(printer.docName(), QString("Tosk12"));

    QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath("ok.pdf"));
    // The same printer, now given a writable path, prints successfully.
    QVERIFY(view.Print(printer));
  }

  void marginLinesMoveTheLeftMargin() {
    QTemporaryDir dir;
    CTosk1Doc doc("Margins");
    ReportBuffer& r = doc.data().report;
    r.Line("AAAA at six hundred");
    // Lines holding only \x01 characters set the left margin for the lines after them and print
    // nothing themselves.
    r.Line("\x01");
    r.Line("BBBB at zero");
    r.Line("\x01\x01");
    r.Line("CCCC at one thousand");
    QStringList pages = PdfPages(PrintToPdf(doc, dir.filePath("m.pdf")));
    QCOMPARE(pages.size(), 1);
    // The column where a text starts in the -layout output stands in for its left margin.
    auto column = [&](const char* text) {
      for (const QString& line : pages[0].split('\n'))
        if (line.contains(text)) return int(line.indexOf(text));
      return -1;
    };
    const int a = column("AAAA"), b = column("BBBB"), c = column("CCCC");
    // Only the order of the margins is checked: the line after a single \x01 starts leftmost, and
    // the one after two starts rightmost.
    QVERIFY2(b >= 0 && b < a && a < c, qPrintable(QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(c)));
    QVERIFY(!pages[0].contains(QChar(1)));
  }

  void aChosenPrinterFontIsKept() {
    CTosk1Doc doc("F");
    QVERIFY(!doc.hasPrinterFont());
    PrinterFont f;
    f.face = "Liberation Serif";
    f.heightTwips = 200;
    doc.SetPrinterFont(f);
    // The font that was set is read back whole, height and face.
    QCOMPARE(doc.printerFont().heightTwips, 200);
    QCOMPARE(doc.printerFont().face, QString("Liberation Serif"));
    CTosk1Doc fresh("G");
    // A new document starts with a 140-twip printer font.
    QCOMPARE(fresh.printerFont().heightTwips, 140);
    QVERIFY(fresh.hasPrinterFont());
  }

  void scrollExtentFollowsTheReport() {
    CTosk1Doc doc("V");
    CTosk1View view(&doc);
    view.resize(600, 400);
    view.show();
    // An empty report still scrolls over 32760 hundredths of an inch.
    const int dpi = view.logicalDpiY();
    // 32760 hundredths of an inch in pixels, rounded: at 96 dpi, 32760 * 96 = 3144960, plus 50
    // gives 3145010, and dividing by 100 gives 31450.
    QCOMPARE(view.extentHeight(), (32760 * dpi + 50) / 100);
    // A full report keeps its true height, so its last line can be reached.
    Fill(doc.data().report, 2600);
    doc.UpdateAllViews();
    // 2600 lines are taller than that minimum, so the extent grows to at least the full report
    // height.
    QVERIFY(view.extentHeight() >= 2600 * view.lineHeight());
    QScrollBar* bar = view.verticalScrollBar();
    // An arrow key scrolls one line and Page Down one viewport height.
    QCOMPARE(bar->singleStep(), view.lineHeight());
    QCOMPARE(bar->pageStep(), view.viewport()->height());
    // The view is also drawn at the far end of a long report, scrolled fully down.
    bar->setValue(bar->maximum());
    QImage shot = view.viewport()->grab().toImage();
    QVERIFY(!shot.isNull());
  }

  void viewDrawsInTheDocumentColour() {
    CTosk1Doc doc("C");
    for (int i = 0; i < 40; ++i) doc.data().report.Line("%s", std::string(60, '#').c_str());
    // The low byte holds red, so this value sets red only.
    doc.data().font.color = 0x0000FF;  // red
    CTosk1View view(&doc);
    view.resize(500, 300);
    view.show();
    doc.UpdateAllViews();
    QImage shot = view.viewport()->grab().toImage();
    bool red = false;
    // The scan stops at the first strongly red pixel, which can only come from text drawn in the
    // document's colour.
    for (int y = 0; y < shot.height() && !red; ++y)
      for (int x = 0; x < shot.width() && !red; ++x) {
        QColor c = shot.pixelColor(x, y);
        red = c.red() > 150 && c.green() < 80 && c.blue() < 80;
      }
    QVERIFY(red);
    QCOMPARE(DisplayQFont(doc.data().font, 100).pixelSize(), 13);
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ViewPrintTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_view_print.moc"
