// Helpers of the desktop program's tests: answering the next modal window, a
// main window with its recent-file list kept in the test's own directory.
#pragma once
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "shell/main_frame.h"

namespace tosk::test {

// Runs `answer` on the next modal window once it is shown (a message box or a
// page opened with exec), polling until it appears. Setting the returned flag to
// false stops the polling.
inline std::shared_ptr<bool> WhenModal(std::function<void(QWidget*)> answer, QWidget* besides = nullptr) {
  auto live = std::make_shared<bool>(true);
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [answer, besides, tries, live, weak = std::weak_ptr<std::function<void()>>(poll)] {
    if (!*live) return;
    QWidget* w = QApplication::activeModalWidget();
    if (w && w != besides && w->isVisible()) {
      *live = false;
      answer(w);
      return;
    }
    if (++*tries < 500)
      if (auto next = weak.lock()) QTimer::singleShot(10, [next] { (*next)(); });
  };
  QTimer::singleShot(0, [poll] { (*poll)(); });
  return live;
}

// Closes the next message box with OK and stores its text.
inline std::shared_ptr<bool> DismissMessage(QString* text, QWidget* besides = nullptr) {
  return WhenModal(
      [text](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
          if (text) *text = box->text();
          box->done(QMessageBox::Ok);
        }
      },
      besides);
}

// A main window whose recent-file list and files live in a temporary directory,
// with message boxes answered from a script.
struct Frame {
  QTemporaryDir dir;
  CTosk1App app;
  std::unique_ptr<CMainFrame> frame;
  QStringList messages;
  QMessageBox::StandardButton answer = QMessageBox::No;

  Frame() {
    app.recentFileStore = dir.filePath("recent.ini");
    frame = std::make_unique<CMainFrame>(app);
    frame->messageBox = [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
      messages << text;
      return answer;
    };
    frame->show();
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace tosk::test
