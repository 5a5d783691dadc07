#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/family.h"
#include "core/text.h"
#include "params/load_ranges.h"
#include "params/operation_progress.h"
#include "params/parameter_list_model.h"
#include "params/parameter_manager_view.h"
#include "params/read_items.h"

// The parameter manager's scheduler takes its job slots in this order, one request a turn.
inline constexpr int kSlotCount = 6;
inline constexpr int kLoadParametersSlot = 1;
inline constexpr int kLoadAddressesSlot = 2;
inline constexpr int kPendingCommandSlot = 3;
inline constexpr int kWriteSlot = 4;
inline constexpr int kLoadDirFreqSlot = 5;
inline constexpr int kUpdateSlot = 6;

// What an operation works with at each turn, handed to it by the parameter manager: the settings
// as they are now, the list, the memo and the figures.
struct OperationContext {
  Family family;
  std::uint32_t slave;  // may change at any time; applies from the next request
  int language;
  const LoadRanges& ranges;
  bool blockReads;  // a block read may go now (fast exchange, block reads on, nothing suspect)
  ParameterListModel& list;
  ParameterManagerView& view;
  OperationProgress& progress;

  const char* text(const Text& t) const { return Pick(t, language); }
  void addLine(const std::string& line) const { view.addProgressLine(line); }
  void append(const std::string& result) const { view.appendToProgressLine(result); }
  // The bar and the figures beside it at `position`.
  void moveTo(int position) const {
    progress.setPosition(position);
    view.setProgressPosition(position);
    view.showProgressFigures(progress.figuresText(language));
  }
};

// What the request an operation sends waits for: a read's entry, a block of parameters, a write
// (counted among those written in the first pass), or nothing (a command).
struct Awaited {
  enum class Kind { None, Read, Block, Write };
  Kind kind = Kind::None;
  ReadItem item;
  int blockCount = 0;
  bool firstPass = false;

  bool isRead() const { return kind == Kind::Read; }
};

// One turn of an operation's job: the request it sends (none for a line it skips or refuses),
// or its end, run through or ended early.
struct OperationStep {
  enum class End { Running, Completed, Stopped };
  std::optional<std::string> request;
  Awaited awaited;
  End end = End::Running;

  static OperationStep Send(std::string request, Awaited awaited) {
    return {std::move(request), std::move(awaited), End::Running};
  }
  static OperationStep Nothing() { return {}; }
  static OperationStep Completed() { return {std::nullopt, {}, End::Completed}; }
  static OperationStep Stopped() { return {std::nullopt, {}, End::Stopped}; }
};

// One of the parameter manager's operations (a load, an update, a write): what it sends turn
// by turn in its job slot, and what it does at a STOP and at its end. The manager sends, reads
// the answers, confirms what a late answer could fake and places the entries.
class ParameterOperation {
 public:
  virtual ~ParameterOperation() = default;

  virtual int slot() const = 0;
  // "%1 parameters loaded in %2" and the like.
  virtual const Text& endText() const = 0;
  virtual bool writes() const { return false; }
  virtual OperationStep step(const OperationContext& context) = 0;
  // The answer to a block read (fast exchange's parameter load), good or not.
  virtual void blockAnswered(const OperationContext&, const AnswerMessage&) {}
  virtual void blockFailed(const OperationContext&) {}
  // A read's good answer, before the manager places its entry in the list: true when the
  // operation keeps it itself (a comparison reads the drive and leaves the list as it is).
  virtual bool keepEntry(const ReadItem&, const AnswerMessage&, Family, const ParameterList&) {
    return false;
  }
  // The answer to a write this operation sent: the drive took it (`taken`), or it failed, timed
  // out or was refused.
  virtual void writeAnswered(const OperationContext&, bool /*taken*/) {}
  // STOP at an idle turn: false when the operation ends now, true while it still has to run.
  virtual bool stop(const OperationContext&) { return false; }
  // It ends, run through (`completed`) or not: its last memo lines, the list let go.
  virtual void end(const OperationContext& context, bool completed) = 0;
};
