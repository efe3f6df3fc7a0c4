#include "shell/main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QToolBar>

#include "shell/child_frame.h"
#include "shell/settings_scope.h"
#include "shell/settings_store.h"
#include "shell/toolbar_icons.h"
#include "shell/tosk_view.h"

namespace tosk {
namespace {

const char kAppName[] = "tosk1";

}  // namespace

CMainFrame::CMainFrame(CTosk1App& app, QWidget* parent)
    : QMainWindow(parent), app_(app), recent_(app.recentFileStore) {
  setWindowTitle(QString::fromLatin1(kAppName));
  setWindowIcon(ProgramIcon(0));
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
    RebuildMenuBar();
    UpdateTitles();
  });
  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  RebuildMenuBar();
  setAcceptDrops(true);
  RestoreLayout();
}

// ---- what the window remembers between starts --------------------------------------

namespace {

const char kGeometryKey[] = "Window/geometry";
const char kStateKey[] = "Window/state";
const char kChildrenMaximizedKey[] = "Window/childrenMaximized";
const char kStatusBarKey[] = "Window/statusBar";
const char kLastDirectoryKey[] = "Window/lastDirectory";

}  // namespace

void CMainFrame::RestoreLayout() {
  auto store = OpenSettingsStore(app_.recentFileStore);
  if (!restoreGeometry(store->value(kGeometryKey).toByteArray())) {
    // A first start: a size that leaves the window frame room on a small screen.
    QSize size(1000, 720);
    if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size() * 19 / 20);
    resize(size);
  }
  restoreState(store->value(kStateKey).toByteArray());
  c_.viewToolbar->setChecked(!toolBar_->isHidden());  // no visibility signal before the first show
  const bool statusShown = store->value(kStatusBarKey, true).toBool();
  statusBar()->setVisible(statusShown);
  c_.viewStatusBar->setChecked(statusShown);
  childrenMaximized_ = store->value(kChildrenMaximizedKey, false).toBool();
}

void CMainFrame::SaveLayout() const {
  auto store = OpenSettingsStore(app_.recentFileStore);
  store->setValue(kGeometryKey, saveGeometry());
  store->setValue(kStateKey, saveState());
  store->setValue(kChildrenMaximizedKey, childrenMaximized_);
  store->setValue(kStatusBarKey, !statusBar()->isHidden());
}

QString CMainFrame::LastDirectory() const {
  return OpenSettingsStore(app_.recentFileStore)->value(kLastDirectoryKey).toString();
}

void CMainFrame::RememberDirectory(const QString& file) {
  OpenSettingsStore(app_.recentFileStore)->setValue(kLastDirectoryKey, QFileInfo(file).absolutePath());
}

// A document file dropped on the window opens as File > Open would open it.
static QStringList DroppedDocuments(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".tos"), Qt::CaseInsensitive))
      paths << url.toLocalFile();
  return paths;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedDocuments(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedDocuments(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  for (const QString& path : paths) OpenDocumentFile(path);
}

CMainFrame::~CMainFrame() {
  // The windows go with the frame: no more questions, no more menu updates.
  disconnect(mdi_, nullptr, this, nullptr);
  for (QMdiSubWindow* w : mdi_->subWindowList())
    if (auto* child = dynamic_cast<CChildFrame*>(w)) child->closingWithDocument = true;
}

QMessageBox::StandardButton CMainFrame::Message(QMessageBox::Icon icon, const QString& text,
                                                QMessageBox::StandardButtons buttons) {
  if (messageBox) return messageBox(icon, text, buttons);
  QMessageBox box(icon, QString::fromLatin1(kAppName), text, buttons, this);
  return QMessageBox::StandardButton(box.exec());
}

// ---- documents and views --------------------------------------------------------

CTosk1Doc* CMainFrame::activeDocument() const {
  CTosk1View* view = activeView();
  return view ? view->document() : nullptr;
}

QMdiSubWindow* CMainFrame::ActiveChild() const {
  QMdiSubWindow* w = mdi_->currentSubWindow();
  if (!w && !mdi_->subWindowList().isEmpty()) w = mdi_->subWindowList().last();
  return w;
}

CTosk1View* CMainFrame::activeView() const {
  QMdiSubWindow* w = ActiveChild();
  return w ? qobject_cast<CTosk1View*>(w->widget()) : nullptr;
}

std::vector<CTosk1Doc*> CMainFrame::documents() const {
  std::vector<CTosk1Doc*> docs;
  for (QMdiSubWindow* w : mdi_->subWindowList()) {
    auto* child = dynamic_cast<CChildFrame*>(w);
    if (child && child->document() &&
        std::find(docs.begin(), docs.end(), child->document()) == docs.end())
      docs.push_back(child->document());
  }
  return docs;
}

int CMainFrame::ViewCount(CTosk1Doc* doc) const {
  int n = 0;
  for (QMdiSubWindow* w : mdi_->subWindowList()) {
    auto* child = dynamic_cast<CChildFrame*>(w);
    if (child && child->document() == doc) ++n;
  }
  return n;
}

QMdiSubWindow* CMainFrame::AddView(CTosk1Doc* doc) {
  auto* child = new CChildFrame(this, doc);
  auto* view = new CTosk1View(doc, child);
  child->setWidget(view);
  child->setWindowIcon(ProgramIcon(1));
  // Placed by hand before it is shown: a window that Qt places itself ends up in
  // whatever corner overlaps least, partly outside the workspace when it is large.
  int others = 0;  // a window that is closing is hidden already
  for (QMdiSubWindow* w : mdi_->subWindowList()) others += w->isVisible() ? 1 : 0;
  mdi_->addSubWindow(child);
  connect(doc, &CTosk1Doc::titleChanged, this, &CMainFrame::UpdateTitles, Qt::UniqueConnection);
  child->setGeometry(NewChildGeometry(child, others));
  if (childrenMaximized_ || others == 0)
    child->showMaximized();
  else
    child->show();
  // The last state the user gave a child window is the next one's.
  connect(child, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
    if (!(now & Qt::WindowMinimized)) childrenMaximized_ = (now & Qt::WindowMaximized) != 0;
    UpdateTitles();
  });
  ActivateChild(child);
  UpdateTitles();
  RebuildMenuBar();
  return child;
}

QRect CMainFrame::NewChildGeometry(QMdiSubWindow* child, int others) const {
  // Each window a title bar lower and to the right of the one before, starting
  // again at the top left when the next one would leave the workspace.
  const QRect area = mdi_->viewport()->rect();
  const QSize size = child->sizeHint().boundedTo(area.size());
  const int step = std::max(child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child), 16) + 4;
  const int fit =
      std::max(1, std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step) + 1);
  const int k = others % fit;
  return QRect(QPoint(k * step, k * step), size);
}

void CMainFrame::ActivateChild(QMdiSubWindow* child) {
  child->raise();
  mdi_->setActiveSubWindow(child);
  // The view takes the focus, so that the main window gives it back to this
  // child, not to the one that had it, when it is activated again (after a file
  // dialog, or when the window manager maps it).
  if (QWidget* view = child->widget()) view->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::ChildClosed(CTosk1Doc* doc) {
  if (doc && ViewCount(doc) == 0) doc->deleteLater();
  UpdateTitles();
  RebuildMenuBar();
}

CTosk1Doc* CMainFrame::NewDocument() {
  auto* doc = new CTosk1Doc(QStringLiteral("Tosk1%1").arg(app_.nextDocumentNumber++), this);
  // A new document gets the defaults; the process-wide values stay as they are.
  AddView(doc);
  return doc;
}

CTosk1Doc* CMainFrame::OpenDocumentFile(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  for (CTosk1Doc* doc : documents()) {
    if (!doc->path().isEmpty() && QFileInfo(doc->path()).absoluteFilePath() == full) {
      for (QMdiSubWindow* w : mdi_->subWindowList())
        if (auto* child = dynamic_cast<CChildFrame*>(w); child && child->document() == doc)
          ActivateChild(w);
      return doc;
    }
  }
  // Read into a fresh document carrying the process-wide values, so that what
  // the file does not hold keeps its value; nothing changes unless it loads.
  Document loaded;
  loaded.settings = Compose(loaded.settings, app_.shared);
  if (const Status read = LoadDocument(full.toStdString(), loaded); !read.ok()) {
    Message(QMessageBox::Warning, QString::fromStdString(read.ToString()));
    return nullptr;
  }
  // Opened while the only document is a new one nobody has touched, the file
  // takes its place, as editors do.
  CTosk1Doc* untouched = nullptr;
  if (const auto open = documents(); open.size() == 1 && open[0]->path().isEmpty() && !open[0]->modified() &&
                                     ViewCount(open[0]) == 1)
    untouched = open[0];
  auto* doc = new CTosk1Doc(QString(), this);
  doc->data() = std::move(loaded);
  CopyProcessFields(doc->data().settings, app_.shared);
  app_.runCounter = doc->data().runCounter;
  doc->SetPath(full);
  AddRecent(full);
  if (untouched) CloseDocument(untouched);
  AddView(doc);
  return doc;
}

bool CMainFrame::SaveDocumentAs(CTosk1Doc* doc, const QString& path) {
  Document out = doc->data();
  out.settings = Compose(doc->data().settings, app_.shared);
  out.runCounter = app_.runCounter;
  if (const Status saved = SaveDocument(path.toStdString(), out); !saved.ok()) {
    Message(QMessageBox::Warning, QString::fromStdString(saved.ToString()));
    return false;
  }
  doc->SetPath(QFileInfo(path).absoluteFilePath());
  doc->SetModified(false);
  AddRecent(doc->path());
  return true;
}

bool CMainFrame::OnFileSave(CTosk1Doc* doc) {
  if (!doc) return false;
  if (doc->path().isEmpty()) return OnFileSaveAs(doc);
  return SaveDocumentAs(doc, doc->path());
}

bool CMainFrame::OnFileSaveAs(CTosk1Doc* doc) {
  if (!doc) return false;
  QFileDialog dialog(this, QStringLiteral("Save As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("File (*.tos)"), QStringLiteral("All Files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("tos"));
  if (doc->path().isEmpty()) {
    if (!LastDirectory().isEmpty()) dialog.setDirectory(LastDirectory());
    dialog.selectFile(doc->title() + ".tos");
  } else {
    dialog.selectFile(doc->path());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  RememberDirectory(dialog.selectedFiles().first());
  return SaveDocumentAs(doc, dialog.selectedFiles().first());
}

bool CMainFrame::SaveModified(CTosk1Doc* doc) {
  if (!doc || !doc->modified()) return true;
  auto answer = Message(QMessageBox::Question, QStringLiteral("Save changes to %1?").arg(doc->title()),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Yes) return OnFileSave(doc);
  return true;
}

bool CMainFrame::CloseDocument(CTosk1Doc* doc) {
  if (!doc || !SaveModified(doc)) return false;
  for (QMdiSubWindow* w : mdi_->subWindowList()) {
    auto* child = dynamic_cast<CChildFrame*>(w);
    if (child && child->document() == doc) {
      child->closingWithDocument = true;
      child->close();
    }
  }
  return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  for (CTosk1Doc* doc : documents()) {
    if (!SaveModified(doc)) {
      event->ignore();
      return;
    }
  }
  for (QMdiSubWindow* w : mdi_->subWindowList())
    if (auto* child = dynamic_cast<CChildFrame*>(w)) child->closingWithDocument = true;
  mdi_->closeAllSubWindows();
  SaveLayout();
  event->accept();
}

void CMainFrame::OnFileOpen() {
  QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), LastDirectory(),
                                              QStringLiteral("File (*.tos);;All Files (*)"));
  if (path.isEmpty()) return;
  RememberDirectory(path);
  OpenDocumentFile(path);
}

void CMainFrame::OnFilePrintSetup() {
  QPageSetupDialog dialog(&CTosk1View::SharedPrinter(), this);
  dialog.exec();
}

void CMainFrame::OnNewWindow() {
  if (CTosk1Doc* doc = activeDocument()) AddView(doc);
}

void CMainFrame::ArrangeIcons() {
  int x = 0;
  for (QMdiSubWindow* w : mdi_->subWindowList()) {
    if (!w->isMinimized()) continue;
    w->move(x, mdi_->viewport()->height() - w->height());
    x += w->width();
  }
}

void CMainFrame::UpdateTitles() {
  for (CTosk1Doc* doc : documents()) {
    int n = ViewCount(doc), k = 0;
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
      auto* child = dynamic_cast<CChildFrame*>(w);
      if (!child || child->document() != doc) continue;
      ++k;
      w->setWindowTitle((n > 1 ? QStringLiteral("%1:%2").arg(doc->title()).arg(k) : doc->title()) +
                        QStringLiteral("[*]"));
      w->setWindowModified(doc->modified());
    }
  }
  CTosk1Doc* doc = activeDocument();
  // A maximized child window lends its title to the main window (Qt adds
  // " - [Tosk11]"), so the main window's own title then names no document.
  const QMdiSubWindow* active = ActiveChild();
  const bool lent = active && active->isMaximized();
  setWindowTitle(doc && !lent ? QStringLiteral("%1 - %2[*]").arg(QString::fromLatin1(kAppName), doc->title())
                              : QString::fromLatin1(kAppName));
  // The placeholder is in the title Qt made, when it made one already.
  if (windowTitle().contains(QLatin1String("[*]"))) setWindowModified(doc && doc->modified());
}

void CMainFrame::AddRecent(const QString& path) {
  recent_.Add(path);
  RebuildFileMenus();
}

}  // namespace tosk
