/*
 * Paints the shown series over the span that range_.shown(store_) gives at the moment of each
 * call. Because of that, xOf, atMsOf and every paint see the range's latest state. The value area
 * shrinks by one lane for each drawn lamp, and a series is drawn only when it is both shown and
 * available to the family. Hovering sets hoverX_ for the read-out. A left-button drag draws a
 * rubber band that is held on release, and the wheel zooms; both change the shared range and emit
 * viewChanged.
 */
#include "monitor/ui/trend_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRubberBand>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "monitor/trend_texts.h"
#include "ui/apply_texts.h"

namespace {

constexpr int kLeft = 64;        // the left scale's labels
constexpr int kRight = 64;       // the right scale's labels
constexpr int kLegend = 20;      // the legend row at the top
constexpr int kUnits = 18;       // the scales' units below it
constexpr int kTimeLabels = 22;  // the time along the bottom
constexpr int kLane = 22;        // one lamp's lane
constexpr int kHeadroom = 8;     // a value at the scale's end stays clear of the frame
constexpr int kTicks = 5;        // about as many steps on a value scale
// The time step is chosen so that ticks lie roughly this many pixels apart.
constexpr int kTimeTickPixels = 90;

const QColor kGrid(226, 226, 226);
const QColor kFrame(150, 150, 150);

// The bounds start at +inf and -inf so that the first point sets both. used marks an axis that has
// a drawn series, even when no point of it falls in the span.
struct Extent {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  bool used = false;
};

using Lines = std::vector<std::vector<TrendPoint>>;

}  // namespace

TrendPlot::TrendPlot(const TrendStore& store, TrendTimeRange& range, int languageIndex,
                     QWidget* parent)
    : QWidget(parent), store_(store), range_(range), language_(languageIndex) {
  setObjectName("Plot_Trend");
  setMinimumSize(360, 200);
  // Painting can be opaque because paintEvent fills the whole rectangle with white first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
  // Mouse tracking lets hover moves arrive with no button pressed, which the read-out needs.
  setMouseTracking(true);
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    shown_[static_cast<int>(row.series)] = row.shownAtFirst;
  }
}

QColor TrendPlot::colourOf(TrendSeries series) {
  switch (series) {
    case TrendSeries::Fcom:
      return QColor(120, 120, 120);
    case TrendSeries::Fout:
      return QColor(0, 70, 200);
    case TrendSeries::Cout:
      return QColor(210, 30, 30);
    case TrendSeries::VDCB:
      return QColor(230, 130, 0);
    case TrendSeries::Vout:
      return QColor(150, 40, 170);
    case TrendSeries::Counter:
      return QColor(0, 140, 140);
    case TrendSeries::RUN:
      return QColor(0, 150, 60);
    case TrendSeries::FWD:
      return QColor(130, 90, 40);
  }
  // Black is what a series value outside the listed ones gets.
  return Qt::black;
}

void TrendPlot::setShown(TrendSeries series, bool shown) {
  shown_[static_cast<int>(series)] = shown;
  update();
}

void TrendPlot::setFamily(Family family) {
  family_ = family;
  update();
}

bool TrendPlot::drawn(TrendSeries series) const {
  return isShown(series) && TrendSeriesAvailable(family_, series);
}

int TrendPlot::lampLanes() const {
  int lanes = 0;
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    if (row.isLamp && drawn(row.series)) ++lanes;
  }
  return lanes;
}

QRect TrendPlot::valueArea() const {
  // The top is 20 + 18 = 38. For example, at 820 by 460 with two lamp lanes the bottom is 460 - 22
  // - 44 = 394 and the width is 820 - 128 = 692. The max(1) keeps both sizes positive, and the
  // scales divide by them.
  const int top = kLegend + kUnits;
  const int bottom = height() - kTimeLabels - lampLanes() * kLane;
  return QRect(kLeft, top, std::max(1, width() - kLeft - kRight), std::max(1, bottom - top));
}

QRect TrendPlot::lampLane(int lane) const {
  const QRect area = valueArea();
  // Lane n starts 1 px below the value area plus n times 22, and is inset 5 px from the top, which
  // leaves a box 15 px high.
  return QRect(area.left(), area.bottom() + 1 + lane * kLane + 5, area.width(), kLane - 7);
}

double TrendPlot::xOf(std::int64_t atMs) const {
  const TimeSpan span = range_.shown(store_);
  const QRect area = valueArea();
  // For a span from 0 to 60000 ms and an area at left 64 that is 600 px wide, 30000 ms maps to 64
  // + 300 = 364. The max(1) guards a span of zero width.
  return area.left() + static_cast<double>(atMs - span.fromMs) * area.width() /
                           std::max<std::int64_t>(span.width(), 1);
}

std::int64_t TrendPlot::atMsOf(double x) const {
  const TimeSpan span = range_.shown(store_);
  const QRect area = valueArea();
  // This is the inverse of xOf, rounded to whole milliseconds.
  return span.fromMs + static_cast<std::int64_t>(std::llround((x - area.left()) * span.width() /
                                                              std::max(area.width(), 1)));
}

void TrendPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRect area = valueArea();
  const TimeSpan span = range_.shown(store_);
  const QFontMetrics metrics = painter.fontMetrics();

  // The lines of every drawn series, and the values each scale must hold.
  std::array<Lines, kTrendSeriesCount> lines;
  Extent left, right;
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    if (!drawn(row.series)) continue;
    Lines& seriesLines = lines[static_cast<int>(row.series)];
    // The area's width in pixels goes to the store along with the span.
    seriesLines = store_.polylines(row.series, span.fromMs, span.toMs, area.width());
    // Lamps have lines but do not widen either value scale.
    if (row.isLamp) continue;
    Extent& extent = row.axis == TrendAxis::Left ? left : right;
    extent.used = true;
    for (const auto& line : seriesLines) {
      for (const TrendPoint& p : line) {
        // Points outside the span do not widen the scale. They are still drawn, and the clip below
        // cuts them at the area's edges.
        if (p.atMs < span.fromMs || p.atMs > span.toMs) continue;
        extent.low = std::min(extent.low, p.value);
        extent.high = std::max(extent.high, p.value);
      }
    }
  }
  const TrendScale leftScale = NiceScale(left.low, left.high, kTicks);
  const TrendScale rightScale = NiceScale(right.low, right.high, kTicks);
  const auto yOf = [&area](const TrendScale& scale, double value) {
    // scale.from maps to the area's bottom and scale.to to kHeadroom px below its top. With a
    // height of 356 and a scale from 0 to 60, the value 30 lands 30 * 348 / 60 = 174 px above the
    // bottom.
    return area.bottom() -
           (value - scale.from) * (area.height() - kHeadroom) / (scale.to - scale.from);
  };

  // Grid and scales.
  const TrendScale& gridScale = left.used || !right.used ? leftScale : rightScale;
  painter.setPen(kGrid);
  // The half-step tolerance lets floating-point stepping still reach scale.to.
  for (double v = gridScale.from; v <= gridScale.to + gridScale.step / 2; v += gridScale.step) {
    const int y = static_cast<int>(std::lround(yOf(gridScale, v)));
    painter.drawLine(area.left(), y, area.right(), y);
  }
  const std::int64_t step =
      TimeTickStep(span.width() * kTimeTickPixels / std::max(area.width(), 1));
  const int timeBottom = height() - kTimeLabels;
  std::vector<std::pair<int, QString>> timeTicks;
  // The first tick is the smallest multiple of step at or after fromMs. With fromMs 1000 and step
  // 300, 1000 / 300 = 3 and the remainder 100 is above 0, so the first tick is 4 * 300 = 1200.
  for (std::int64_t t = (span.fromMs / step + (span.fromMs % step > 0 ? 1 : 0)) * step;
       t <= span.toMs; t += step) {
    const int x = static_cast<int>(std::lround(xOf(t)));
    painter.setPen(kGrid);
    painter.drawLine(x, area.top(), x, timeBottom);
    // Each tick's label is the eight characters from position 11 of the time stamp text.
    timeTicks.push_back({x, QString::fromStdString(TimeStampText(t).substr(11, 8))});
  }
  painter.setPen(Qt::black);
  for (const auto& [x, label] : timeTicks) {
    const int w = metrics.horizontalAdvance(label);
    // Each label is centred under its tick, 3 px below the value area's time bottom.
    painter.drawText(QRect(x - w / 2 - 2, timeBottom + 3, w + 4, kTimeLabels - 3),
                     Qt::AlignHCenter | Qt::AlignTop, label);
  }
  const auto drawScale = [&](const TrendScale& scale, bool onLeft) {
    for (double v = scale.from; v <= scale.to + scale.step / 2; v += scale.step) {
      const int y = static_cast<int>(std::lround(yOf(scale, v)));
      const QString label = QString::number(v, 'f', scale.decimals);
      const QRect box =
          onLeft ? QRect(0, y - 8, kLeft - 6, 16) : QRect(area.right() + 6, y - 8, kRight - 6, 16);
      painter.drawText(box, (onLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, label);
    }
  };
  // Each scale is titled with the units of its drawn series: "Hz", "A, V".
  const auto unitsOf = [this](TrendAxis axis) {
    QStringList units;
    for (const TrendSeriesRow& row : TrendSeriesTable()) {
      // Series with an empty unit are skipped, and each unit appears only once.
      if (row.axis == axis && drawn(row.series) && *row.unit != '\0' && !units.contains(row.unit)) {
        units << row.unit;
      }
    }
    return units.join(", ");
  };
  if (left.used) {
    drawScale(leftScale, true);
    painter.drawText(QRect(0, kLegend - 2, kLeft - 6, 14), Qt::AlignRight | Qt::AlignVCenter,
                     unitsOf(TrendAxis::Left));
  }
  if (right.used) {
    drawScale(rightScale, false);
    painter.drawText(QRect(area.right() + 6, kLegend - 2, kRight - 6, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, unitsOf(TrendAxis::Right));
  }

  // The lamps' lanes: unlit at the bottom, lit at the top, blinking half way.
  int lane = 0;
  std::array<QRect, kTrendSeriesCount> lanes;
  // Lanes are numbered over the drawn lamps in table order, the same count lampLanes used to make
  // room for them.
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    if (!row.isLamp || !drawn(row.series)) continue;
    const QRect box = lampLane(lane++);
    lanes[static_cast<int>(row.series)] = box;
    painter.setPen(kGrid);
    painter.drawRect(box);
    painter.setPen(colourOf(row.series));
    painter.drawText(QRect(0, box.top() - 2, kLeft - 6, box.height() + 4),
                     Qt::AlignRight | Qt::AlignVCenter, PickText(row.caption, language_));
  }

  // The series, each clipped to its area.
  painter.setRenderHint(QPainter::Antialiasing);
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    const Lines& seriesLines = lines[static_cast<int>(row.series)];
    if (seriesLines.empty()) continue;
    const QRect box = row.isLamp ? lanes[static_cast<int>(row.series)] : area;
    const TrendScale& scale = row.axis == TrendAxis::Left ? leftScale : rightScale;
    const auto y = [&](double value) {
      // A lamp value of 0 sits on the lane's bottom, 1 on its top and 0.5 half way.
      return row.isLamp ? box.bottom() - value * box.height() : yOf(scale, value);
    };
    // The clip is widened by 1 px so that a line lying on the box's edge is not cut off.
    painter.setClipRect(box.adjusted(0, -1, 1, 1));
    QPen pen(colourOf(row.series), row.series == TrendSeries::Fcom ? 1.2 : 1.6);
    if (row.series == TrendSeries::Fcom) pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    QPolygonF polygon;
    for (const auto& line : seriesLines) {
      polygon.clear();
      for (const TrendPoint& p : line) polygon << QPointF(xOf(p.atMs), y(p.value));
      // A line of a single point would draw nothing, so it is shown as a dot.
      if (polygon.size() == 1) {
        painter.drawEllipse(polygon.front(), 1.5, 1.5);  // one answer between two gaps
      } else {
        painter.drawPolyline(polygon);
      }
    }
  }
  // The frame is drawn after the clip is lifted, so it lies over the lines' ends.
  painter.setClipping(false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(kFrame);
  painter.drawRect(area);

  // The legend: a stroke of each drawn value series' colour, its name and unit.
  int x = kLeft;
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    if (row.isLamp || !drawn(row.series)) continue;
    QString name = PickText(row.caption, language_);
    if (*row.unit != '\0') name += QString(" (%1)").arg(row.unit);
    QPen pen(colourOf(row.series), 2);
    if (row.series == TrendSeries::Fcom) pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(x, kLegend / 2, x + 18, kLegend / 2);
    painter.setPen(Qt::black);
    const int w = metrics.horizontalAdvance(name);
    painter.drawText(QRect(x + 22, 0, w + 2, kLegend), Qt::AlignLeft | Qt::AlignVCenter, name);
    // The next legend entry starts after the 18 px stroke, a 4 px gap, the name and a 14 px space.
    x += 22 + w + 14;
  }

  if (store_.empty()) {
    painter.setPen(Qt::darkGray);
    painter.drawText(area, Qt::AlignCenter, PickText(TrendTexts::kNoSamples, language_));
  }
  // The read-out is drawn last so it lies over everything else.
  drawReadout(painter);
}

std::optional<std::size_t> TrendPlot::nearestShown(std::int64_t atMs) const {
  if (store_.empty()) return std::nullopt;
  const TimeSpan span = range_.shown(store_);
  // The search starts at the first sample at or after the moment and steps back one when it ran
  // past the end or when the earlier sample is strictly closer. With samples at 1000 and 2000 and
  // a moment of 1400, 400 < 600 picks the sample at 1000; a tie keeps the later one.
  std::size_t index = store_.firstAtOrAfter(atMs);
  if (index == store_.size() ||
      (index > 0 && atMs - store_.at(index - 1).atMs < store_.at(index).atMs - atMs)) {
    --index;
  }
  const std::int64_t at = store_.at(index).atMs;
  // A nearest sample outside the shown span gives no read-out.
  if (at < span.fromMs || at > span.toMs) return std::nullopt;
  return index;
}

QStringList TrendPlot::readout(std::int64_t atMs) const {
  const std::optional<std::size_t> index = nearestShown(atMs);
  if (!index) return {};
  const TrendSample& sample = store_.at(*index);
  QStringList lines{QString::fromStdString(TimeStampText(sample.timeMs).substr(11))};
  // A failed exchange shows only its time and error text.
  if (sample.record.failed()) {
    lines << QString::fromStdString(sample.record.error);
    return lines;
  }
  for (const TrendSeriesRow& row : TrendSeriesTable()) {
    if (!drawn(row.series)) continue;
    QString value;
    if (row.isLamp) {
      const LampMode mode = sample.record.lamps[static_cast<int>(row.lamp)];
      value = PickText(mode == LampMode::Red        ? TrendTexts::kLampLit
                       : mode == LampMode::Blinking ? TrendTexts::kLampBlinking
                                                    : TrendTexts::kLampUnlit,
                       language_);
    } else if (std::isnan(sample.values[static_cast<int>(row.series)])) {
      value = PickText(TrendTexts::kNoValue, language_);
    } else {
      value = QString::fromStdString(sample.record.values[static_cast<int>(row.value)]);
      if (*row.unit != '\0') value += QString(" ") + row.unit;
    }
    lines << PickText(row.caption, language_) + ": " + value;
  }
  return lines;
}

void TrendPlot::drawReadout(QPainter& painter) {
  // There is no read-out while the mouse is outside the area or a rubber band is being dragged.
  if (hoverX_ < 0 || rubberBand_->isVisible()) return;
  const std::optional<std::size_t> index = nearestShown(atMsOf(hoverX_));
  if (!index) return;
  const QStringList lines = readout(atMsOf(hoverX_));
  const QRect area = valueArea();
  // The dotted line snaps to the sample's moment, not to the mouse.
  const int x = static_cast<int>(std::lround(xOf(store_.at(*index).atMs)));
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
  painter.drawLine(x, area.top(), x, height() - kTimeLabels);

  // The box beside the line, on the side with room.
  const QFontMetrics metrics = painter.fontMetrics();
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int lineHeight = metrics.height();
  QRect box(0, area.top() + 6, width + 12, lineHeight * static_cast<int>(lines.size()) + 8);
  // The box goes 8 px to the right of the line if it ends before the area's right edge, and to the
  // left otherwise.
  box.moveLeft(x + 8 + box.width() <= area.right() ? x + 8 : x - 8 - box.width());
  painter.setPen(kFrame);
  painter.setBrush(QColor(255, 255, 240));
  painter.drawRect(box);
  painter.setPen(Qt::black);
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(QRect(box.left() + 6, box.top() + 4 + i * lineHeight, width, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
  }
}

void TrendPlot::leaveEvent(QEvent*) {
  hoverX_ = -1;
  update();
}

void TrendPlot::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y();
  if (steps == 0) return;
  // One wheel notch reports 120, which gives a factor of 0.8; one notch back gives 1.25. The
  // moment under the cursor is passed along with the factor.
  range_.zoom(std::pow(0.8, steps / 120.0), atMsOf(event->position().x()));
  update();
  emit viewChanged();
  event->accept();
}

void TrendPlot::mousePressEvent(QMouseEvent* event) {
  // Only a left press inside the value area starts a band.
  if (event->button() != Qt::LeftButton || !valueArea().contains(event->pos())) return;
  dragStart_ = event->pos();
  // The band covers the full height of the area and starts with zero width at the press.
  rubberBand_->setGeometry(QRect(dragStart_.x(), valueArea().top(), 0, valueArea().height()));
  rubberBand_->show();
}

void TrendPlot::mouseMoveEvent(QMouseEvent* event) {
  const QRect area = valueArea();
  if (!rubberBand_->isVisible()) {
    // Without a band, a move only updates the hover position and repaints for the read-out.
    hoverX_ = area.contains(event->pos()) ? event->pos().x() : -1;
    update();
    return;
  }
  // The band's moving edge is kept within the area.
  const int x = std::clamp(event->pos().x(), area.left(), area.right());
  rubberBand_->setGeometry(
      QRect(std::min(x, dragStart_.x()), area.top(), std::abs(x - dragStart_.x()), area.height()));
}

void TrendPlot::mouseReleaseEvent(QMouseEvent* event) {
  if (!rubberBand_->isVisible() || event->button() != Qt::LeftButton) return;
  rubberBand_->hide();
  const QRect band = rubberBand_->geometry();
  // The band's left and right edges are turned into milliseconds and become the held span.
  if (band.width() < 4) return;  // a click, not a stretch
  range_.hold({atMsOf(band.left()), atMsOf(band.right())});
  update();
  emit viewChanged();
}
