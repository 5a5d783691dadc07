#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/text.h"

// How long an operation took or has left, in the memo's words: seconds with one decimal below
// 10 s ("1.8 s"), whole seconds below a minute ("34 s"), then minutes and seconds ("1 min 34 s").
std::string OperationTimeText(std::int64_t ms, int languageIndex);

// The figures of one parameter operation: its total (fixed when it starts), how far it has come,
// the parameters it placed, its time from the engine's clock, and the time it has left.
//
// The time left is the requests still to go times the time one request takes: a fixed figure in
// the tick pacing (the turn of the job slots), in fast exchange the time measured from the first
// request to the latest, and until that has been measured a first estimate. A longer measured
// time (a time-out on the way) raises the time left by at most one request's time per update, so
// the figure never leaps up. A block read counts as the single reads it stands for; a read again
// to confirm an answer counts as none, its time going to the read it confirms.
class OperationProgress {
 public:
  // `requests`: the requests the operation plans (a skipped line sends none). `requestMs`: the
  // fixed time of one, or, with `measured`, the first estimate until one has been timed.
  void start(std::int64_t nowMs, int total, int requests, std::int64_t requestMs, bool measured);

  // The job's turn has come; a request may go out (fast exchange times them from turn to turn).
  void requestTurn(std::int64_t nowMs);
  // Planned requests sent (before the position they move on is set); a block read again one
  // parameter at a time takes its count back.
  void countRequests(int requests = 1) { requestsSent_ += requests; }
  void setPosition(int position);
  void countPlaced(int parameters = 1) { placed_ += parameters; }

  int total() const { return total_; }
  int position() const { return position_; }
  int placed() const { return placed_; }
  std::int64_t elapsedMs(std::int64_t nowMs) const { return nowMs - startedAtMs_; }

  // "84 / 157 · about 45 s left", as of the last setPosition.
  std::string figuresText(int languageIndex) const;
  // "157 parameters loaded in 1.8 s" with `ended` (kLoadedIn, kUpdatedIn, kWrittenIn).
  std::string endText(const Text& ended, std::int64_t nowMs, int languageIndex) const;
  // "Stopped after 14 of 157": the figures at the STOP when it was noted, else the latest.
  std::string stoppedText(int languageIndex) const;
  // STOP: the figures the stopped text names, although some requests still go out.
  void noteStop() { stopped_ = {position_, total_}; }

 private:
  std::int64_t requestMs() const;

  int total_ = 0;
  int position_ = 0;
  int placed_ = 0;
  int requestsPlanned_ = 0;
  int requestsSent_ = 0;
  std::int64_t startedAtMs_ = 0;
  std::int64_t estimateMs_ = 0;
  bool measured_ = false;
  // Fast exchange: the time of the first turn and of the latest, and the requests sent by then.
  std::optional<std::int64_t> firstTurnMs_;
  int firstTurnSent_ = 0;
  std::int64_t lastTurnMs_ = 0;
  int lastTurnSent_ = 0;
  std::optional<std::int64_t> leftMs_;
  struct Figures {
    int position;
    int total;
  };
  std::optional<Figures> stopped_;
};
