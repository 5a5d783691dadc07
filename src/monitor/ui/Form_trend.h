#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "monitor/trend_range.h"
#include "monitor/trend_recorder.h"
#include "monitor/trend_store.h"

class Program;
class QCheckBox;
class QToolButton;
class StatusMonitor;
class TrendPlot;

// The trend of one status monitor: a window of its own, owned by the status monitor's window,
// that plots the status values of the last 30 minutes. The monitor's window records from its first
// status answer on, whether the trend is open or not (its store and recorder); the trend shows
// that record, and closing it only hides it.
class TForm_Trend : public QWidget {
  Q_OBJECT

 public:
  TForm_Trend(Program& program, const StatusMonitor& engine, TrendStore& store,
              TrendRecorder& recorder, QWidget* owner);
  ~TForm_Trend() override;

  TrendStore& store() { return store_; }
  TrendRecorder& recorder() { return recorder_; }
  const TrendTimeRange& timeRange() const { return range_; }
  TrendPlot& plot() { return *plot_; }

  // The caption names the status monitor's; the series follow its family. After every change of
  // the monitor's family layout.
  void followMonitor(const QString& monitorCaption);

  // Asks where to save; the save dialog unless a test replaces it. An empty answer cancels.
  using SaveFileChooser =
      std::function<QString(QWidget* parent, const QString& filter, const QString& suffix)>;
  void setSaveFileChooser(SaveFileChooser choose) { chooseFile_ = std::move(choose); }

  void ToolButton_PauseClick();
  void ToolButton_LiveClick();
  void ToolButton_SavePngClick();
  void ToolButton_SaveCsvClick();

  // The line above a saved picture: the monitor's setting, its slave address and the stretch of
  // time shown.
  QString pictureTitle() const;
  // The picture that Save as PNG writes: the title line over the plot as shown.
  QImage picture() const;

 private:
  void sampleAdded();
  void showLiveState();
  void showSaveFailed(const QString& path, const std::string& reason);

  Program& program_;
  const StatusMonitor& engine_;
  TrendStore& store_;
  TrendRecorder& recorder_;
  TrendTimeRange range_;
  SaveFileChooser chooseFile_;

  TrendPlot* plot_;
  QToolButton* ToolButton_Pause;
  QToolButton* ToolButton_Live;
  QToolButton* ToolButton_SavePng;
  QToolButton* ToolButton_SaveCsv;
  std::array<QCheckBox*, kTrendSeriesCount> seriesBoxes_{};
};
