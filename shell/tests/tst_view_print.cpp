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

void Fill(ReportBuffer& r, int lines) {
  r.Clear();
  for (int i = 0; i < lines; ++i) r.Line("report line %d", i + 1);
}

// The text of each page of a PDF, split at the form feeds pdftotext writes.
QStringList PdfPages(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(30000)) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QString PrintToPdf(CTosk1Doc& doc, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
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
    QCOMPARE(LastPrintPage(r), 2);  // what the print dialog offers
    QVERIFY(PageHasLines(r, 1));
    QVERIFY(!PageHasLines(r, 2));   // but a full first page prints alone
    Fill(r, 94);
    QVERIFY(PageHasLines(r, 2));
    Fill(r, 0);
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

    Fill(doc.data().report, 93);
    QCOMPARE(PdfPages(PrintToPdf(doc, dir.filePath("93.pdf"))).size(), 1);
  }

  void marginLinesMoveTheLeftMargin() {
    QTemporaryDir dir;
    CTosk1Doc doc("Margins");
    ReportBuffer& r = doc.data().report;
    r.Line("AAAA at six hundred");
    r.Line("\x01");
    r.Line("BBBB at zero");
    r.Line("\x01\x01");
    r.Line("CCCC at one thousand");
    QStringList pages = PdfPages(PrintToPdf(doc, dir.filePath("m.pdf")));
    QCOMPARE(pages.size(), 1);
    auto column = [&](const char* text) {
      for (const QString& line : pages[0].split('\n'))
        if (line.contains(text)) return int(line.indexOf(text));
      return -1;
    };
    const int a = column("AAAA"), b = column("BBBB"), c = column("CCCC");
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
    QCOMPARE(doc.printerFont().heightTwips, 200);
    QCOMPARE(doc.printerFont().face, QString("Liberation Serif"));
    CTosk1Doc fresh("G");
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
    QCOMPARE(view.extentHeight(), (32760 * dpi + 50) / 100);
    // A full report keeps its true height, so its last line can be reached.
    Fill(doc.data().report, 2600);
    doc.UpdateAllViews();
    QVERIFY(view.extentHeight() >= 2600 * view.lineHeight());
    QScrollBar* bar = view.verticalScrollBar();
    QCOMPARE(bar->singleStep(), view.lineHeight());
    QCOMPARE(bar->pageStep(), view.viewport()->height());
    bar->setValue(bar->maximum());
    QImage shot = view.viewport()->grab().toImage();
    QVERIFY(!shot.isNull());
  }

  void viewDrawsInTheDocumentColour() {
    CTosk1Doc doc("C");
    for (int i = 0; i < 40; ++i) doc.data().report.Line("%s", std::string(60, '#').c_str());
    doc.data().font.color = 0x0000FF;  // red
    CTosk1View view(&doc);
    view.resize(500, 300);
    view.show();
    doc.UpdateAllViews();
    QImage shot = view.viewport()->grab().toImage();
    bool red = false;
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
