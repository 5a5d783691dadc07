/*
 * Shows the recording of one status monitor as a plot, with a toolbar to pause, return to live and
 * save, and one tick box per series. The plot and this window share the same range_ object, so a
 * zoom or drag in the plot and a click on Pause or Live change one and the same view. The plot's
 * viewChanged signal runs showLiveState, which keeps the two buttons' enabled states in step with
 * the range. The recorder's onSample callback is set in the constructor and cleared in the
 * destructor; it repaints the plot only while the view is live. followMonitor must run again
 * whenever the monitor's family changes.
 */
#include "monitor/ui/Form_trend.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "comm/comm_setting.h"
#include "core/program.h"
#include "core/text_file.h"
#include "monitor/status_monitor.h"
#include "monitor/trend_texts.h"
#include "monitor/ui/trend_plot.h"
#include "ui/apply_texts.h"

namespace {

// The column name becomes part of each tick box's object name, as "CheckBox_" followed by the
// lamp's or value's column.
QString ColumnName(const TrendSeriesRow& row) {
  return row.isLamp ? LampColumnName(row.lamp) : ValueColumnName(row.value);
}

// A stroke of the series' colour beside its tick box: the legend of the lamps' lanes too.
QIcon SeriesIcon(TrendSeries series) {
  // The stroke is 3 px wide and runs across the middle of a transparent 16 by 16 pixmap. Fcom is
  // dashed, as it is in the plot and its legend.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QPen pen(TrendPlot::colourOf(series), 3);
  if (series == TrendSeries::Fcom) pen.setStyle(Qt::DashLine);
  painter.setPen(pen);
  painter.drawLine(1, 8, 15, 8);
  return QIcon(pixmap);
}

}  // namespace

TForm_Trend::TForm_Trend(Program& program, const StatusMonitor& engine, TrendStore& store,
                         TrendRecorder& recorder, QWidget* owner)
    : QWidget(owner, Qt::Window),
      program_(program),
      engine_(engine),
      store_(store),
      recorder_(recorder) {
  setObjectName("Form_Trend");
  resize(820, 460);
  // A window of its own closes from the keyboard as well; the recording goes on.
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence("Ctrl+W")}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
  // The language is read once here and passed to the plot; the texts set here stay as they are
  // until the window is built again.
  const int language = program_.LanguageIndex;
  // By default the user picks a path in a save dialog with the given default suffix. A cancelled
  // dialog, or an accepted one with no file, gives an empty string, which both save handlers take
  // as a cancel.
  chooseFile_ = [](QWidget* parent, const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(filter);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName("ToolBar");
  toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  layout->addWidget(toolBar);
  // Each toolbar button gets a standard style icon and its click is connected straight to the
  // given member handler.
  const auto button = [this, toolBar](const char* name, QStyle::StandardPixmap picture,
                                      void (TForm_Trend::*handler)()) {
    auto* b = new QToolButton(toolBar);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(picture));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(b, &QToolButton::clicked, this, handler);
    toolBar->addWidget(b);
    return b;
  };
  ToolButton_Pause =
      button("ToolButton_Pause", QStyle::SP_MediaPause, &TForm_Trend::ToolButton_PauseClick);
  ToolButton_Live =
      button("ToolButton_Live", QStyle::SP_MediaSeekForward, &TForm_Trend::ToolButton_LiveClick);
  toolBar->addSeparator();
  ToolButton_SavePng = button("ToolButton_SavePng", QStyle::SP_DialogSaveButton,
                              &TForm_Trend::ToolButton_SavePngClick);
  ToolButton_SaveCsv = button("ToolButton_SaveCsv", QStyle::SP_DialogSaveButton,
                              &TForm_Trend::ToolButton_SaveCsvClick);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(4, 4, 8, 4);
  layout->addLayout(body, 1);
  // The plot keeps a reference to range_, so this window must outlive the plot. Here the plot is a
  // child widget, so that holds.
  plot_ = new TrendPlot(store_, range_, language, this);
  body->addWidget(plot_, 1);
  auto* seriesPanel = new QWidget(this);
  seriesPanel->setObjectName("Panel_Series");
  auto* seriesLayout = new QVBoxLayout(seriesPanel);
  seriesLayout->setContentsMargins(4, 24, 0, 0);
  // Each box starts in the plot's current shown state and only flips that flag when toggled. The
  // box is stored by series index so that followMonitor can enable and disable it later.
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    auto* box = new QCheckBox(PickText(row.caption, language), seriesPanel);
    box->setObjectName("CheckBox_" + ColumnName(row));
    box->setIcon(SeriesIcon(row.series));
    box->setChecked(plot_->isShown(row.series));
    connect(box, &QCheckBox::toggled, this,
            [this, series = row.series](bool on) { plot_->setShown(series, on); });
    seriesLayout->addWidget(box);
    seriesBoxes_[static_cast<int>(row.series)] = box;
  }
  seriesLayout->addStretch(1);
  body->addWidget(seriesPanel);

  ApplyControlTexts(this, TrendControlTexts(), language);
  // A wheel zoom or a rubber band can leave the live view, so the Pause and Live buttons have to
  // be updated after each one.
  connect(plot_, &TrendPlot::viewChanged, this, &TForm_Trend::showLiveState);
  // The lambda captures this; the destructor resets the callback so the recorder cannot call into
  // a destroyed window.
  recorder_.onSample = [this] { sampleAdded(); };
  // An empty caption gives the base title alone.
  followMonitor(QString());
  showLiveState();
}

TForm_Trend::~TForm_Trend() { recorder_.onSample = nullptr; }

void TForm_Trend::followMonitor(const QString& monitorCaption) {
  const QString base = PickText(TrendTexts::kCaptionBase, program_.LanguageIndex);
  setWindowTitle(monitorCaption.isEmpty() ? base : base + " - " + monitorCaption);
  // Series the family lacks have their boxes disabled but keep their check state. The plot's own
  // family check keeps them out of the drawing.
  const Family family = engine_.familyCode();
  plot_->setFamily(family);
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    seriesBoxes_[static_cast<int>(row.series)]->setEnabled(
        TrendSeriesAvailable(family, row.series));
  }
}

void TForm_Trend::sampleAdded() {
  // A held view does not move: nothing to draw until the user comes back to live.
  if (range_.isLive() && isVisible()) plot_->update();
}

// Exactly one of the two buttons is enabled: Pause while live, Live while held.
void TForm_Trend::showLiveState() {
  ToolButton_Pause->setEnabled(range_.isLive());
  ToolButton_Live->setEnabled(!range_.isLive());
}

void TForm_Trend::ToolButton_PauseClick() {
  // The range receives the store when it pauses, and the plot is repainted to show the held view.
  range_.pause(store_);
  showLiveState();
  plot_->update();
}

void TForm_Trend::ToolButton_LiveClick() {
  range_.backToLive();
  showLiveState();
  plot_->update();
}

QString TForm_Trend::pictureTitle() const {
  const SerialPort& port = engine_.port();
  // The title text is built from the port's settings, the comm mode, the family, the slave address
  // and the stretch of time shown.
  const std::string setting =
      FormatCommSetting(port.settings(), engine_.commMode(), engine_.familyCode());
  return QString::fromStdString(TrendPictureTitle(setting, engine_.SlaveAddress,
                                                  range_.shown(store_), program_.LanguageIndex));
}

QImage TForm_Trend::picture() const {
  const QImage plot = plot_->grab().toImage();
  const QString title = pictureTitle();
  const QFontMetrics metrics(font());
  // The title band is the font height plus 8 px; for a 16 px font, a 400 px high plot gives an
  // image 424 px high.
  const int band = metrics.height() + 8;
  QImage image(plot.width(), plot.height() + band, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font());
  painter.setPen(Qt::black);
  // The title is left-aligned in the band with 8 px margins on both sides; the plot's grab is
  // drawn below it.
  painter.drawText(QRect(8, 0, plot.width() - 16, band), Qt::AlignLeft | Qt::AlignVCenter, title);
  painter.drawImage(0, band, plot);
  return image;
}

void TForm_Trend::ToolButton_SavePngClick() {
  const int language = program_.LanguageIndex;
  const QString path = chooseFile_(this, PickText(TrendTexts::kPngFilter, language), "png");
  if (path.isEmpty()) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The PNG is encoded into memory and then handed to the atomic writer as a single line with an
  // empty separator, so its bytes are written as they are.
  picture().save(&buffer, "PNG");
  const FileError error =
      WriteTextFileAtomically(path.toStdString(), {std::string(png.constData(), png.size())}, "");
  if (error) showSaveFailed(path, FileErrorText(error, language));
}

void TForm_Trend::ToolButton_SaveCsvClick() {
  const int language = program_.LanguageIndex;
  const QString path = chooseFile_(this, PickText(TrendTexts::kCsvFilter, language), "csv");
  if (path.isEmpty()) return;
  // The CSV lines from the store are joined with "\n".
  const FileError error = WriteTextFileAtomically(path.toStdString(), store_.csvLines(), "\n");
  if (error) showSaveFailed(path, FileErrorText(error, language));
}

void TForm_Trend::showSaveFailed(const QString& path, const std::string& reason) {
  // The warning puts the fixed message, the path and the reason on three lines. It is modal and
  // uses the window's title.
  QMessageBox box(QMessageBox::Warning, windowTitle(),
                  PickText(TrendTexts::kSaveFailed, program_.LanguageIndex) + "\n" + path + "\n" +
                      QString::fromStdString(reason),
                  QMessageBox::Ok, this);
  box.setObjectName("MessageBox_SaveFailed");
  box.exec();
}
