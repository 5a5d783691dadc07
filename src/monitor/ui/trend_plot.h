#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

#include "core/family.h"
#include "monitor/trend_range.h"
#include "monitor/trend_series.h"
#include "monitor/trend_store.h"

class QPainter;
class QRubberBand;

// The trend's plot: the shown series over the stretch of time that the range gives, hertz on the
// left scale, amperes and volts on the right, the lamps as steps in lanes below, the time along
// the bottom and a legend along the top. A gap in the samples is a gap in the line. The wheel
// zooms the time; dragging draws a rubber band whose stretch is then held.
class TrendPlot : public QWidget {
  Q_OBJECT

 public:
  TrendPlot(const TrendStore& store, TrendTimeRange& range, int languageIndex,
            QWidget* parent = nullptr);

  void setShown(TrendSeries series, bool shown);
  bool isShown(TrendSeries series) const { return shown_[static_cast<int>(series)]; }
  // Series the family's window does not have are never drawn.
  void setFamily(Family family);

  static QColor colourOf(TrendSeries series);

  // The area of the value lines, and where a moment is drawn in it (for the mouse and tests).
  QRect valueArea() const;
  double xOf(std::int64_t atMs) const;
  std::int64_t atMsOf(double x) const;

  // What the read-out under the mouse shows for the sample nearest to a moment: its time, then
  // each drawn series as its label showed it, or the error of a failed exchange. Empty without
  // a sample in the shown stretch.
  QStringList readout(std::int64_t atMs) const;

 signals:
  // The wheel or the rubber band has changed the range.
  void viewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool drawn(TrendSeries series) const;
  int lampLanes() const;
  QRect lampLane(int lane) const;
  // The index of the sample nearest to a moment within the shown stretch, if there is one.
  std::optional<std::size_t> nearestShown(std::int64_t atMs) const;
  void drawReadout(QPainter& painter);

  const TrendStore& store_;
  TrendTimeRange& range_;
  int language_;
  Family family_ = Family::K;
  std::array<bool, kTrendSeriesCount> shown_{};
  QRubberBand* rubberBand_ = nullptr;
  QPoint dragStart_;
  int hoverX_ = -1;  // where the mouse rests over the values; -1: not there
};
