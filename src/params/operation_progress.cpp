/*
 * Turns an operation's figures into memo texts and predicts its time left. start resets every
 * figure. In fast exchange, requestTurn records the time and sent count at the first and the
 * latest turn, and requestMs derives one request's time from them. setPosition folds that into the
 * time left that figuresText shows.
 */
#include "params/operation_progress.h"

#include <algorithm>

#include "params/params_texts.h"

std::string OperationTimeText(std::int64_t ms, int languageIndex) {
  ms = std::max<std::int64_t>(ms, 0);
  // Rounds to the nearest tenth: 1750 ms gives 18 tenths, "1.8". 9960 ms gives 100 tenths and
  // falls through to whole seconds, 10. Negative times were clamped to 0 above.
  if (const std::int64_t tenths = (ms + 50) / 100; tenths < 100) {
    return FillText(Pick(ParamsTexts::kSeconds, languageIndex),
                    {std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)});
  }
  // 94 000 ms gives 94 s, shown as 1 minute and 34 seconds.
  const std::int64_t seconds = (ms + 500) / 1000;
  if (seconds < 60)
    return FillText(Pick(ParamsTexts::kSeconds, languageIndex), {std::to_string(seconds)});
  return FillText(Pick(ParamsTexts::kMinutes, languageIndex),
                  {std::to_string(seconds / 60), std::to_string(seconds % 60)});
}

void OperationProgress::start(std::int64_t nowMs, int total, int requests, std::int64_t requestMs,
                              bool measured) {
  *this = OperationProgress{};
  startedAtMs_ = nowMs;
  total_ = total;
  requestsPlanned_ = requests;
  estimateMs_ = requestMs;
  measured_ = measured;
}

void OperationProgress::requestTurn(std::int64_t nowMs) {
  // Only fast exchange times turns; tick pacing keeps its fixed estimate.
  if (!measured_) return;
  if (!firstTurnMs_) {
    firstTurnMs_ = nowMs;
    firstTurnSent_ = requestsSent_;
  }
  lastTurnMs_ = nowMs;
  lastTurnSent_ = requestsSent_;
}

// One request's time: measured from the first turn to the latest once requests went out between.
std::int64_t OperationProgress::requestMs() const {
  const int requests = lastTurnSent_ - firstTurnSent_;
  if (!firstTurnMs_ || requests <= 0) return estimateMs_;
  // Rounds up, and is at least 1 ms. Example: first turn at 1000 ms with 2 sent, latest at 1250 ms
  // with 5 sent, gives (250 + 2) / 3 = 84 ms.
  return std::max<std::int64_t>((lastTurnMs_ - *firstTurnMs_ + requests - 1) / requests, 1);
}

void OperationProgress::setPosition(int position) {
  position_ = position;
  const std::int64_t request = requestMs();
  const std::int64_t predicted =
      std::int64_t{std::max(requestsPlanned_ - requestsSent_, 0)} * request;
  // The first call takes the prediction as it is. Later calls can drop at once but grow by at most
  // one request: left 900, request 100, predicted 1400 gives 1000.
  leftMs_ = leftMs_ ? std::min(predicted, *leftMs_ + request) : predicted;
}

std::string OperationProgress::figuresText(int languageIndex) const {
  return FillText(Pick(ParamsTexts::kProgressFigures, languageIndex),
                  {std::to_string(position_), std::to_string(total_),
                   OperationTimeText(leftMs_.value_or(0), languageIndex)});
}

std::string OperationProgress::endText(const Text& ended, std::int64_t nowMs,
                                       int languageIndex) const {
  return FillText(Pick(ended, languageIndex),
                  {std::to_string(placed_), OperationTimeText(elapsedMs(nowMs), languageIndex)});
}

std::string OperationProgress::stoppedText(int languageIndex) const {
  const Figures figures = stopped_.value_or(Figures{position_, total_});
  return FillText(Pick(ParamsTexts::kStoppedAfter, languageIndex),
                  {std::to_string(figures.position), std::to_string(figures.total)});
}
