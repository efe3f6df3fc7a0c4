// tosk-gui [DOCUMENT.tos]: the desktop program.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tosk1"));
  QApplication::setOrganizationName(QStringLiteral("tosk"));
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
