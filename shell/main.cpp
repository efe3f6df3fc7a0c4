// tosk-gui [DOCUMENT.tos]: the desktop program.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "shell/main_frame.h"
#include "shell/toolbar_icons.h"

namespace {

// With TOSK_GUI_FIRST_PAINT set the program reports the time from the start of
// main to the first paint of its main window on standard error and quits; the
// start-up benchmark uses it.
class FirstPaintProbe : public QObject {
 public:
  explicit FirstPaintProbe(QElapsedTimer* clock) : clock_(clock) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      std::fprintf(stderr, "first paint after %.1f ms\n", clock_->nsecsElapsed() / 1e6);
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return false;
  }

 private:
  QElapsedTimer* clock_;
  bool done_ = false;
};

#ifndef TOSK_VERSION
#define TOSK_VERSION "unknown"
#endif
#ifndef TOSK_APP_ID
#define TOSK_APP_ID "tosk-gui"
#endif

constexpr const char kUsage[] =
    "Usage: tosk-gui [DOCUMENT.tos]\n"
    "The tosk desktop program: opens DOCUMENT.tos, or a new document without it.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "The Qt toolkit's own options (-platform, -style, ...) are taken as well.\n"
    "The command line is tosk(1).\n";

// --help and --version answer without a display, before any window system is opened.
// Returns the exit status, or -1 when the program is to start.
int AnswerInfoOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("tosk-gui " TOSK_VERSION);
      return 0;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = AnswerInfoOption(argc, argv); status >= 0) return status;
  QElapsedTimer clock;
  clock.start();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tosk1"));
  QApplication::setOrganizationName(QStringLiteral("tosk"));
  // Lets the desktop match the windows to the installed entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(TOSK_APP_ID));
  QApplication::setWindowIcon(tosk::ProgramIcon(0));

  tosk::CTosk1App app;
  tosk::CMainFrame frame(app);
  FirstPaintProbe probe(&clock);
  if (qEnvironmentVariableIsSet("TOSK_GUI_FIRST_PAINT")) {
    frame.installEventFilter(&probe);
    for (QWidget* w : frame.findChildren<QWidget*>()) w->installEventFilter(&probe);
  }
  frame.show();

  const QStringList args = QApplication::arguments();
  if (args.size() > 1) {
    if (!frame.OpenDocumentFile(args[1])) frame.NewDocument();
  } else {
    frame.NewDocument();
  }
  return application.exec();
}
