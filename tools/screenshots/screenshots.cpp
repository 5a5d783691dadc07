/*
 * Keeps a registry of screenshot cases and renders them. Each static ScreenshotCases in the other
 * files appends its cases during static initialisation. RenderAllScreenshots runs every case in
 * both languages, each on a fresh ScreenshotStage. It turns the returned Shot into an image with
 * optional menu, tool tip, floating window and drawn title bar, and saves it as a PNG named by
 * object name, state and language. It returns the number of failed cases.
 */
#include "screenshots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "app/ui/Form_main.h"
#include "support/window_controls.h"

// The language is set before any window exists, since the main window is built lazily from
// program_.
ScreenshotStage::ScreenshotStage(int languageIndex) { program_.LanguageIndex = languageIndex; }

ScreenshotStage::~ScreenshotStage() = default;

// The main window is created on first use only, so cases that never ask for it pay nothing.
TForm_main& ScreenshotStage::mainWindow() {
  if (!mainWindow_) {
    mainWindow_ = std::make_unique<TForm_main>(program_);
    // No start-up load of the working directory's default.ken: the same picture anywhere.
    Find<QTimer>(*mainWindow_, "Timer1")->stop();
    mainWindow_->showMaximized();
  }
  return *mainWindow_;
}

// Lets the renderer avoid deleting the main window, which the stage owns.
bool ScreenshotStage::isMainWindow(const QWidget* window) const {
  return mainWindow_ != nullptr && window == mainWindow_.get();
}

namespace {

// A function-local static exists before first use, so ScreenshotCases objects in other files can
// append to it during static initialisation whatever the file order.
std::vector<ScreenshotCase>& Registry() {
  static std::vector<ScreenshotCase> cases;
  return cases;
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The title bar a window manager would draw, with the window's caption.
QImage WithTitleBar(const QImage& body, const QString& caption) {
  // The bar adds 26 px of height: a 400×300 body becomes 400×326, with the caption inset 8 px from
  // each side.
  const int height = 26;
  QImage framed(body.width(), body.height() + height, QImage::Format_RGB32);
  framed.fill(QColor(0, 0, 128));
  QPainter painter(&framed);
  painter.drawImage(0, height, body);
  QFont font = QApplication::font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(8, 0, body.width() - 16, height), Qt::AlignVCenter | Qt::AlignLeft,
                   caption);
  return framed;
}

// Draws the menu open below its entry in the window's menu bar.
void DrawDroppedMenu(QImage& image, QWidget* window, QMenu* menu) {
  auto* bar = window->findChild<QMenuBar*>();
  if (bar == nullptr) return;
  // The entry's rectangle is in menu-bar coordinates; mapping its bottom-left into the window puts
  // the menu under its entry in the window's image.
  const QRect entry = bar->actionGeometry(menu->menuAction());
  const QPoint place = bar->mapTo(window, entry.bottomLeft());
  // The menu is never shown, so it is polished and sized here to give the grab its styled size.
  menu->ensurePolished();
  menu->adjustSize();
  QPainter painter(&image);
  painter.drawImage(place, menu->grab().toImage());
}

// Draws the control's tool tip below it, as the mouse resting on the control shows it; kept
// inside the picture.
void DrawToolTip(QImage& image, QWidget* drawn, QWidget* control) {
  QLabel tip(control->toolTip());
  tip.setPalette(QToolTip::palette());
  tip.setFont(QToolTip::font());
  tip.setAutoFillBackground(true);
  tip.setFrameStyle(QFrame::Box | QFrame::Plain);
  tip.setMargin(2);
  tip.adjustSize();
  QPoint place = control->mapTo(drawn, QPoint(12, control->height() + 2));
  // Only x is clamped: with a 500 px image, a 120 px tip and x = 450, x becomes min(450, 380) =
  // 380.
  place.setX(std::max(0, std::min(place.x(), image.width() - tip.width())));
  QPainter painter(&image);
  painter.drawImage(place, tip.grab().toImage());
}

// Draws another window of the program in front of the picture, as it floats over the main window.
void DrawInFront(QImage& image, QWidget* window, QPoint at) {
  window->show();
  Settle();
  QPainter painter(&image);
  painter.drawImage(at, WithTitleBar(window->grab().toImage(), window->windowTitle()));
}

QImage Render(const Shot& shot) {
  QWidget* window = shot.window;
  // An MDI child is grabbed through its sub-window frame, which carries its own title bar; the
  // dropped menu and in-front fields are not drawn in this branch.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    Settle();
    QImage image = frame->grab().toImage();
    if (shot.toolTipOf != nullptr) DrawToolTip(image, frame, shot.toolTipOf);
    return image;
  }
  window->show();
  Settle();
  QImage image = window->grab().toImage();
  if (shot.droppedMenu != nullptr) DrawDroppedMenu(image, window, shot.droppedMenu);
  if (shot.toolTipOf != nullptr) DrawToolTip(image, window, shot.toolTipOf);
  if (shot.inFront != nullptr) DrawInFront(image, shot.inFront, shot.inFrontAt);
  // Frameless windows get no drawn title bar.
  if (window->windowFlags() & Qt::FramelessWindowHint) return image;
  return WithTitleBar(image, window->windowTitle());
}

}  // namespace

ScreenshotCases::ScreenshotCases(std::vector<ScreenshotCase> cases) {
  for (ScreenshotCase& c : cases) Registry().push_back(std::move(c));
}

const std::vector<ScreenshotCase>& AllScreenshotCases() { return Registry(); }

// Emitting aboutToShow lets menus that fill themselves on opening add their entries. The first
// action is marked active and its status tip sent to the main window's menu bar, and the shot is
// the main window with this menu.
Shot MenuDropped(ScreenshotStage& stage, const QObject& owner, const QString& menuName) {
  TForm_main& window = stage.mainWindow();
  auto* menu = Find<QMenu>(owner, menuName);
  emit menu->aboutToShow();
  QAction* first = menu->actions().first();
  menu->setActiveAction(first);
  first->showStatusText(window.menuBar());
  return {&window, menu};
}

int RenderAllScreenshots(const QString& folder) {
  QTextStream err(stderr);
  if (!QDir().mkpath(folder)) {
    err << "cannot make " << folder << "\n";
    return 1;
  }
  int failures = 0;
  QSet<QString> written;
  // Each case gets a new stage per language, so no window state carries from one case to the next.
  for (int lang : {0, 1}) {
    for (const ScreenshotCase& c : AllScreenshotCases()) {
      ScreenshotStage stage(lang);
      Shot shot;
      try {
        shot = c.make(stage);
      } catch (const MissingControl& missing) {
        err << "case " << c.state << ": " << missing.what() << "\n";
        ++failures;
        continue;
      }
      if (shot.window == nullptr) {
        err << "case " << c.state << " made no window\n";
        ++failures;
        continue;
      }
      QString name = shot.window->objectName();
      if (!c.state.isEmpty()) name += "-" + c.state;
      name += lang == 0 ? "-en.png" : "-zh.png";
      const QImage image = Render(shot);
      // A name already written means two cases made the same file; the second is not saved and
      // counts as a failure.
      const bool fresh = !written.contains(name);
      // Compressed hard: the pictures the documentation shows are kept in the repository.
      constexpr int kSmallestFile = 0;
      if (image.isNull() || !fresh ||
          !image.save(QDir(folder).filePath(name), "PNG", kSmallestFile)) {
        err << name << (fresh ? ": not written\n" : ": made by two cases\n");
        ++failures;
      }
      written.insert(name);
      // Windows with a parent are destroyed with that parent, and the stage owns the main window,
      // so only other parentless windows are deleted here.
      if (shot.window->parent() == nullptr && !stage.isMainWindow(shot.window)) {
        delete shot.window;
      }
    }
  }
  QTextStream(stdout) << written.size() << " screenshots in " << folder << "\n";
  // The count of failed cases is returned; main turns any non-zero count into exit code 1.
  return failures;
}
