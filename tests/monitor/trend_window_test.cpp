#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/program.h"
#include "core/tick.h"
#include "monitor/status_record.h"
#include "monitor/trend_texts.h"
#include "monitor/ui/Form_statemonitor.h"
#include "monitor/ui/Form_trend.h"
#include "monitor/ui/trend_plot.h"
#include "support/fake_serial_port.h"
#include "support/modal_script.h"
#include "support/qt_print.h"
#include "support/recording_sink.h"
#include "support/window_controls.h"
#include "trend_drive.h"
#include "ui/apply_texts.h"

namespace {

// A status monitor window at 0.1 s on a fake port whose drive answers before the next tick.
class TrendWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<TForm_StateMonitor> Open() {
    auto port = std::make_unique<FakeSerialPort>();
    port_ = port.get();
    auto window = std::make_unique<TForm_StateMonitor>(program, std::move(port));
    window->setMonitorInterval(1);
    return window;
  }
  void Tick(TForm_StateMonitor& window, int n) {
    for (int i = 0; i < n; ++i) {
      const std::size_t before = port_->written.size();
      window.Timer1Timer();
      nowMs += kTickIntervalMs;
      if (port_->written.size() == before) continue;
      const Bytes& last = port_->written.back();
      if (auto answer = drive(std::string(last.begin(), last.end()))) port_->arrive(*answer);
    }
  }
  TForm_Trend& OpenTrend(TForm_StateMonitor& window) {
    Click(window, "ToolButton_Trend");
    TForm_Trend* trend = window.trend();
    EXPECT_NE(trend, nullptr);
    trend->recorder().setClock([this] { return nowMs; });
    return *trend;
  }

  Program program;
  FakeSerialPort* port_ = nullptr;
  std::function<std::optional<Bytes>(const std::string&)> drive = RampingKDrive();
  std::int64_t nowMs = 1'800'000'000'000;
};

TEST_F(TrendWindowTest, OpensOncePerMonitorFromTheToolBarAndTheControlMenu) {
  for (const int language : {0, 1}) {
    program.LanguageIndex = language;
    auto window = Open();
    QAction* item = Find<QMenu>(*window, "MenuItem_Control")->actions().last();
    EXPECT_EQ(item->objectName(), "MenuItem_Trend");
    EXPECT_EQ(item->text(), PickText(TrendTexts::kOpenTrend, language));
    EXPECT_EQ(window->trend(), nullptr);
    item->trigger();
    TForm_Trend* trend = window->trend();
    ASSERT_NE(trend, nullptr);
    EXPECT_TRUE(trend->isVisible());
    EXPECT_TRUE(trend->isWindow());
    EXPECT_EQ(trend->windowTitle(),
              PickText(TrendTexts::kCaptionBase, language) + " - " + window->windowTitle());
    EXPECT_TRUE(ApplyControlTexts(trend, TrendControlTexts(), language).isEmpty());
    EXPECT_EQ(TextOf(*trend, "CheckBox_Fout"), language == 0 ? "Output freq." : "輸出頻率");
    EXPECT_EQ(TextOf(*trend, "CheckBox_VDCB"), language == 0 ? "DC bus voltage" : "直流母線電壓");
    EXPECT_EQ(TextOf(*trend, "CheckBox_RUN"), language == 0 ? "RUN" : "運轉");
    EXPECT_EQ(TextOf(*trend, "CheckBox_FWD"), language == 0 ? "FWD" : "正轉");

    // Closing only hides it; the button brings the same one back.
    trend->close();
    EXPECT_FALSE(trend->isVisible());
    Click(*window, "ToolButton_Trend");
    EXPECT_EQ(window->trend(), trend);
    EXPECT_TRUE(trend->isVisible());

    // The caption and the series follow the monitor's setting.
    window->SetCommSetting("G-Type,COM1,4800,8,O,1 RTU");
    EXPECT_EQ(trend->windowTitle(),
              PickText(TrendTexts::kCaptionBase, language) + " - " + window->windowTitle());
    EXPECT_FALSE(Enabled(*trend, "CheckBox_VDCB"));
    EXPECT_TRUE(Enabled(*trend, "CheckBox_Cout"));
  }
}

// Record to file: a CSV row per status answer in the command line's columns, on disk as soon as
// it is written, until the entry is chosen again; a file that cannot be written says why.
TEST_F(TrendWindowTest, RecordToFileWritesARowPerStatusAnswerAsItGoes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("drive.csv");
  auto window = Open();
  std::int64_t clockMs = nowMs;
  window->trendRecorder().setClock([&clockMs] { return clockMs += kTickIntervalMs; });
  window->setRecordFileChooser([&path](QWidget*) { return path; });
  QAction* entry = Find<QMenu>(*window, "MenuItem_Control")->findChild<QAction*>("MenuItem_Record");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "Record to file...");
  const auto rows = [&path] {
    std::ifstream in(path.toStdString());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };

  entry->trigger();
  EXPECT_TRUE(entry->isChecked());
  window->ToolButton_StartMonitorClick();
  for (int answers = 1; answers <= 5; ++answers) {
    const std::size_t samples = window->trendStore().size();
    while (window->trendStore().size() == samples) Tick(*window, 1);
    // On disk at once, before the window is closed or the record stopped.
    const std::vector<std::string> lines = rows();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(answers) + 1);
    EXPECT_EQ(lines.front(), StatusCsvHeader(Family::K));
    StatusRecord shown = window->trendStore().newest().record;
    shown.time = TimeStampText(window->trendStore().newest().atMs);
    EXPECT_EQ(lines.back(), StatusCsvRow(Family::K, shown));
  }
  entry->trigger();
  EXPECT_FALSE(entry->isChecked());
  Tick(*window, 20);
  EXPECT_EQ(rows().size(), 6u);

  // A folder is no file to record to: nothing starts, and the message window says why.
  RecordingSink sink;
  program.setMessageSink(&sink);
  window->setRecordFileChooser([&dir](QWidget*) { return dir.path(); });
  entry->trigger();
  EXPECT_FALSE(entry->isChecked());
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_NE(sink.lines[0].find("not a regular file"), std::string::npos) << sink.lines[0];
  program.setMessageSink(nullptr);
  window.reset();
}

// Fed by the engine beside the window: each sample holds what the labels show; the history goes
// on while the trend is hidden, and the monitor closes cleanly with its trend open.
TEST_F(TrendWindowTest, RecordsWhatTheLabelsShow) {
  auto window = Open();
  Tick(*window, 10);
  TForm_Trend& trend = OpenTrend(*window);
  window->ToolButton_StartMonitorClick();
  int compared = 0;
  for (int i = 0; i < 200; ++i) {
    const std::size_t before = trend.store().size();
    Tick(*window, 1);
    // A sample was taken at this tick, of an answer that was read.
    if (trend.store().size() == before || !TextOf(*window, "Edit_Err").isEmpty()) {
      continue;
    }
    ++compared;
    const TrendSample& sample = trend.store().newest();
    ASSERT_EQ(sample.values[static_cast<int>(TrendSeries::Fout)],
              TextOf(*window, "Label_Fout").toDouble());
    ASSERT_EQ(sample.values[static_cast<int>(TrendSeries::Cout)],
              TextOf(*window, "Label_Cout").toDouble());
  }
  EXPECT_GT(compared, 80);

  // The read-out under the mouse shows the newest sample as the labels show it.
  const QStringList readout = trend.plot().readout(trend.store().newest().atMs);
  ASSERT_FALSE(readout.isEmpty());
  if (trend.store().newest().record.failed()) {
    EXPECT_EQ(readout.value(1), TextOf(*window, "Edit_Err"));
  } else {
    EXPECT_TRUE(readout.contains("Output freq.: " + TextOf(*window, "Label_Fout") + " Hz"))
        << readout.join(" | ").toStdString();
    EXPECT_TRUE(readout.contains("RUN: on") || readout.contains("RUN: off"));
  }
  const std::size_t seen = trend.store().size();
  trend.close();
  Tick(*window, 20);
  EXPECT_GT(trend.store().size(), seen);
  window.reset();
}

TEST_F(TrendWindowTest, PausesZoomsAndGoesBackToLive) {
  auto window = Open();
  TForm_Trend& trend = OpenTrend(*window);
  trend.resize(820, 460);
  window->ToolButton_StartMonitorClick();
  Tick(*window, 1200);  // two minutes
  auto* pause = Find<QToolButton>(trend, "ToolButton_Pause");
  auto* live = Find<QToolButton>(trend, "ToolButton_Live");
  TrendPlot& plot = trend.plot();
  EXPECT_TRUE(pause->isEnabled());
  EXPECT_FALSE(live->isEnabled());

  // The wheel in the live view shortens the span, which still ends at the newest sample.
  const QPointF middle = plot.valueArea().center();
  QWheelEvent wheel(middle, plot.mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&plot, &wheel);
  EXPECT_TRUE(trend.timeRange().isLive());
  EXPECT_EQ(trend.timeRange().spanMs(), TrendTimeRange::kDefaultSpanMs * 8 / 10);

  // A rubber band holds its stretch while the samples keep coming.
  const QRect area = plot.valueArea();
  const int y = area.center().y();
  const std::int64_t from = plot.atMsOf(area.left() + 100), to = plot.atMsOf(area.left() + 300);
  QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(area.left() + 100, y));
  QTest::mouseMove(&plot, QPoint(area.left() + 300, y));
  QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(area.left() + 300, y));
  EXPECT_FALSE(trend.timeRange().isLive());
  EXPECT_TRUE(live->isEnabled());
  EXPECT_FALSE(pause->isEnabled());
  const TimeSpan held = trend.timeRange().shown(trend.store());
  EXPECT_NEAR(static_cast<double>(held.fromMs), static_cast<double>(from), 2000);
  EXPECT_NEAR(static_cast<double>(held.toMs), static_cast<double>(to), 2000);
  Tick(*window, 50);
  EXPECT_EQ(trend.timeRange().shown(trend.store()).toMs, held.toMs);

  live->click();
  EXPECT_TRUE(trend.timeRange().isLive());
  EXPECT_EQ(trend.timeRange().shown(trend.store()).toMs, trend.store().newest().atMs);
  pause->click();
  EXPECT_FALSE(trend.timeRange().isLive());
  Tick(*window, 50);
  EXPECT_LT(trend.timeRange().shown(trend.store()).toMs, trend.store().newest().atMs);
}

TEST_F(TrendWindowTest, SavesThePlotAsPngAndTheHistoryAsCsv) {
  auto window = Open();
  TForm_Trend& trend = OpenTrend(*window);
  window->ToolButton_StartMonitorClick();
  Tick(*window, 300);
  QTemporaryDir folder;
  QString asked;
  trend.setSaveFileChooser([&](QWidget*, const QString& filter, const QString& suffix) {
    asked = filter;
    return folder.filePath("trend." + suffix);
  });

  Click(trend, "ToolButton_SaveCsv");
  EXPECT_TRUE(asked.contains("*.csv"));
  std::ifstream csv(folder.filePath("trend.csv").toStdString());
  std::vector<std::string> lines;
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  EXPECT_EQ(lines, trend.store().csvLines());
  EXPECT_GT(lines.size(), 100u);

  Click(trend, "ToolButton_SavePng");
  EXPECT_TRUE(asked.contains("*.png"));
  // The plot as shown under a title line.
  const QImage picture(folder.filePath("trend.png"));
  EXPECT_EQ(picture, trend.picture().convertToFormat(picture.format()));
  EXPECT_EQ(picture.width(), trend.plot().width());
  EXPECT_GT(picture.height(), trend.plot().height());
  EXPECT_TRUE(trend.pictureTitle().startsWith("K-Type,COM1,9600,7,N,2 ASCII   slave address 1   "))
      << trend.pictureTitle().toStdString();
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);  // no temporary files left

  // A folder that is not there: the user is told, nothing is written.
  trend.setSaveFileChooser(
      [&](QWidget*, const QString&, const QString&) { return folder.filePath("gone/trend.csv"); });
  QString told;
  ModalScript script({[&told](QWidget& box) {
    told = box.objectName() + ": " + static_cast<QMessageBox&>(box).text();
    box.close();
  }});
  Click(trend, "ToolButton_SaveCsv");
  EXPECT_EQ(script.stepsPlayed(), 1);
  EXPECT_TRUE(told.startsWith("MessageBox_SaveFailed: The file could not be saved: "))
      << told.toStdString();
}

// Every monitor records from Start: the trend opened afterwards shows what came before it, and the
// record keeps 30 minutes however long the monitor runs.
TEST_F(TrendWindowTest, TheTrendOpenedLaterShowsWhatCameBeforeIt) {
  auto window = Open();
  window->trendRecorder().setClock([this] { return nowMs; });
  const std::int64_t startMs = nowMs;
  window->ToolButton_StartMonitorClick();
  Tick(*window, 600);  // a minute
  EXPECT_EQ(window->trend(), nullptr);
  const std::size_t before = window->trendStore().size();
  EXPECT_GT(before, 100u);

  TForm_Trend& trend = OpenTrend(*window);
  EXPECT_EQ(&trend.store(), &window->trendStore());
  EXPECT_EQ(trend.store().size(), before);
  EXPECT_LE(trend.store().at(0).timeMs, startMs + 2 * kTickIntervalMs);
  // The plot shows the minute before it was opened.
  const TimeSpan shown = trend.timeRange().shown(trend.store());
  EXPECT_LE(shown.fromMs, startMs + 2 * kTickIntervalMs);
  EXPECT_FALSE(trend.store().polylines(TrendSeries::Fout, shown.fromMs, shown.toMs, 400).empty());

  // It goes on while the trend is open, hidden or not.
  trend.close();
  Tick(*window, 100);
  EXPECT_GT(trend.store().size(), before);
}

TEST_F(TrendWindowTest, TheRecordKeepsThirtyMinutesHoweverLongTheMonitorRuns) {
  auto window = Open();
  window->trendRecorder().setClock([this] { return nowMs; });
  window->ToolButton_StartMonitorClick();
  Tick(*window, 40 * 600);  // 40 minutes at 0.1 s
  const TrendStore& store = window->trendStore();
  EXPECT_LE(store.size(), TrendStore::kCapacity);
  EXPECT_GE(store.at(0).timeMs, store.newest().timeMs - TrendStore::kKeptMs);
  EXPECT_GE(store.newest().timeMs - store.at(0).timeMs, TrendStore::kKeptMs - 1000);
}

}  // namespace
