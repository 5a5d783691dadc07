#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comm/exchange.h"
#include "comm/fast_exchange_settings.h"
#include "core/text.h"
#include "params/family_lines.h"
#include "params/load_ranges.h"
#include "params/manager_settings.h"
#include "params/operation_progress.h"
#include "params/parameter_comparison.h"
#include "params/parameter_file_commands.h"
#include "params/parameter_list_model.h"
#include "params/parameter_manager_view.h"
#include "params/parameter_operation.h"
#include "params/pending_command.h"
#include "params/read_confirmation.h"
#include "params/write_journal.h"
#include "tools/edit_setting.h"

class Program;
class ParameterWrite;

// The engine of one parameter manager window, a coordinator of its operations. Every exchange of
// the window goes through one scheduler on its 100 ms tick: six job slots, one advanced per idle
// tick, and the first active job from the slot reached up to slot 6 sends one request:
//
//   1 parameter load  2 address load  3 pending command  4 write  5 Dir/Freq load  6 update
//
// Each operation is a ParameterOperation of its own (parameter_load.h, register_loads.h,
// parameter_update.h, parameter_write.h) that says turn by turn what to send; the manager sends
// it, reads the answer, confirms a read that a late answer could fake (ReadConfirmation) and
// places the entry (read_items.h), and keeps the figures (OperationProgress). A pending command
// (a direct write, an arbitrary command, the reset after an X/Q error answer) goes out between
// the steps of an operation. Every step is reported in the progress memo.
class ParameterManager {
 public:
  ParameterManager(Program& program, SerialPort& port, ParameterManagerView& view);

  // Timer1Timer.
  void tick();
  // ApdComPort1TriggerAvail (the port also delivers here by itself).
  void receive(const Bytes& bytes) { exchange_.receive(bytes); }

  // Fast exchange: on with its settings, off with nothing (the default, where the 100 ms tick
  // paces every request). It paces the same requests by completion instead: the next goes out as
  // soon as the last answer is complete and checked, and the caller drives the engine with
  // advance() in place of tick(). False, and nothing changed, while an operation runs.
  bool setFastExchange(std::optional<FastExchangeSettings> settings);
  bool fastExchange() const { return exchange_.fastPacing(); }
  // Fast exchange: families W, J and x read a group's parameters in blocks (off for a drive that
  // refuses them). A block the drive does not answer well is read again one parameter at a time.
  bool BlockReads = true;
  // Fast exchange: the caller's time in ms, then one round of the scheduler.
  void advance(std::int64_t nowMs);
  // Fast exchange: when advance() next has something to do unless a character arrives first.
  std::optional<std::int64_t> nextDeadline() const {
    return exchange_.nextDeadline(TimeoutInterval);
  }

  ParameterListModel& list() { return list_; }
  const ParameterListModel& list() const { return list_; }
  ParameterFileCommands& files() { return files_; }

  // Settings. The slave address and the time-out may change at any time and apply from the next
  // request; the communication format cannot change while an operation runs.
  std::uint32_t SlaveAddress = 1;
  int TimeoutInterval = 5;
  std::array<bool, kGroupCount> GroupTicked{true, true, true, true,  true, true,
                                            true, true, true, false, true, true};
  bool AllGroups = false;     // CheckBox_AG
  bool ByteFunction = false;  // CheckBox_Byte: family K reads addresses with function 04
  LoadRanges ranges;
  Family familyCode() const { return exchange_.FamilyCode; }
  ModbusMode commMode() const { return exchange_.CommMode; }
  bool setCommunication(Family familyCode, ModbusMode commMode);
  SerialPort& port() { return exchange_.port(); }

  // The read operations and the writes. Each returns false, and starts nothing, while another
  // operation runs (the Load and Write menus are disabled then).
  bool startLoadParameters();  // MenuItem_LoadPrClick
  bool startLoadDirFreq();     // MenuItem_LoadDFClick
  // MenuItem_LoadARBIClick: DataNumber addresses from the start address typed in
  // MaskEdit_StartAdr (unfilled positions count as "0"); false when it is not hexadecimal.
  bool startLoadAddresses(std::string_view startAddressText);
  bool startUpdate(bool tickedOnly);
  // MenuItem_UpdateAllClick, MenuItem_UpdateCheckClick: lines edited since the list last met the
  // drive or its file are replaced only when the user confirms.
  bool askAndStartUpdate(bool tickedOnly);
  bool startWrite(bool tickedOnly);  // without a question (the command line's write)
  // MenuItem_WritePrClick, MenuItem_WriteCPrClick: a list without a line of the window's family
  // says so; otherwise the write starts when the user confirms writeQuestion().
  bool askAndStartWrite(bool tickedOnly);
  // "Write 103 parameters to K-Type, COM1, slave address 1?": the lines a write would go through.
  std::string writeQuestion(bool tickedOnly);
  // Comparisons, shown beside the list (marks and counts) until endComparison() or the next
  // comparison; never part of the list or of its file. With the drive: each line of the
  // window's family read (fast exchange when chosen) without replacing it; a line the drive did
  // not answer for is "not read". With a file: false, and the message box says why, when it
  // cannot be read or fails the check. With the default values: the D field of each line.
  bool startCompareWithDrive();
  bool compareWithFile(const std::string& path);
  void compareWithDefaults();
  void endComparison();
  const std::optional<Comparison>& comparison() const { return comparison_; }

  // Write only the differences: the drive's values of the family's lines are read first, then
  // the lines that differ (or were not read) are written as a write of those lines would write
  // them (temporary values, the deferred order), after differencesQuestion() is confirmed when
  // `askFirst`, and read back: "5 written, 5 verified", a line that reads back otherwise named.
  // The list's values are written, whatever it was compared with.
  bool startWriteDifferences(bool askFirst);
  // "Write 5 of 157 parameters to W-Type, COM1, slave address 1?"
  std::string differencesQuestion(std::size_t count, std::size_t total);
  struct DifferencesWritten {
    bool ran = false;  // read, written and read back to the end
    int chosen = 0;
    int written = 0;
    int verified = 0;
    std::vector<std::string> readBackOtherwise;
  };
  // The last write of the differences, once it ended.
  const std::optional<DifferencesWritten>& differencesWritten() const { return differences_; }
  // A step of a chain of operations (the write of the differences) is still to start.
  bool followUpDue() const { return static_cast<bool>(followUp_); }

  // The write journal (none: writes keep none). It names a drive by the setting, where the port
  // leads (SerialPort::leadsTo) and the slave address. A write with a journal that cannot be
  // written does not start. When an operation starts on a
  // drive whose parameters a write left at a temporary value, the view is offered to write their
  // own values back first (once per drive and engine).
  WriteJournal* Journal = nullptr;
  JournalDrive journalDrive() const;
  // The journal's entries of this drive, oldest first.
  std::vector<JournalEntry> leftTemporary() const;
  // "3 parameters of this drive were left at a temporary value on 13 Dec 19:02 (Pr.04-04, ...)".
  std::string leftTemporaryNotice(const std::vector<JournalEntry>& entries) const;
  // Writes those parameters their own values, each entry cleared once the drive has taken it.
  // False when there is nothing to write, or an operation runs.
  bool startRecovery();
  // "Write 3 parameters to W-Type, COM1, slave address 1?" of the recovery.
  std::string recoveryQuestion() const;
  // BitBtn_StopClick: acted on at the next idle tick, never in the middle of an exchange.
  void pressStop() { StopRequested = true; }
  // Ends whatever operation runs (also when the window closes).
  void finishOperation();
  // The window closes: the operation ends and the line is let go at once, also with an answer in
  // flight, so that other windows go on exchanging.
  void close();
  bool operationRunning() const;

  // Edit_No: how many addresses an address load reads (1 to 256). Returns its text.
  int DataNumber = 1;
  std::string editDataNumber(const NumberAsker& ask);

  // The Write Address panel. WriteData is 0 to 65535 (G 0 to 9999); Edit_WriteData shows
  // writeDataText(), "6000 [1770H]".
  std::int32_t WriteData = 0;
  std::string editWriteData(const NumberAsker& ask);
  std::string writeDataText() const;
  // Button_SendCmdClick with MaskEdit_WriteAdr's text. False, and nothing queued, while a
  // command waits or when the address holds a character that is not a digit of its base.
  bool queueAddressWrite(std::string_view typedAddress);
  // MenuItem_WriteArbComClick after its input dialog was confirmed with `text`.
  bool queueArbitraryCommand(const std::string& text);
  const std::string& pendingCommand() const { return pending_.request; }

  // State, for the window and for tests.
  int jobSlot() const { return JobSlot; }
  int progressMaximum() const { return progress_.total(); }
  int progressPosition() const { return progress_.position(); }
  bool awaitingAnswer() const { return exchange_.awaitingAnswer(); }
  bool writing() const { return operation_ && operation_->writes(); }

 private:
  void round();  // one round of the scheduler at the clock's time
  void takeAnswer(const Answer& answer);
  // The wait ended without an answer; lineLost is the port's reason when its line went away.
  void timeOut(const std::string& lineLost);
  void idleTick();
  bool jobActive(int slot) const;
  void runJob(int slot);
  OperationContext context();
  void sendRequest(const std::string& request, const Awaited& awaited);
  void sendPendingCommand();

  // The message a good answer to a read makes its entry from: itself, or with a confirmation due
  // the first read once its confirming read agrees; nothing while the confirming read is queued
  // or when the two disagreed (the item says so).
  std::optional<AnswerMessage> confirmedRead(const AnswerMessage& message, const Awaited& awaited);
  std::optional<ConfirmingRead> confirmingRead() const;
  // A block, or a confirming read, whose own answer may still come.
  void answerStillDue(const Awaited& awaited);
  // How long register reads stay confirmed after a sign of a late answer (0 where answers name
  // their item).
  std::int64_t lateAnswerHorizonMs() const;
  bool readsTwice() const;

  // `clearMemo` false: a later step of a chain, whose memo goes on and whose line is not settled
  // again (the step before left it quiet). False while an operation
  // runs, or when the view took up the offer to write back what a write left at a temporary
  // value on this drive (that write then runs instead; the offer comes at a chain's first step).
  bool beginOperation(bool clearMemo = true);
  // A write of the chosen lines (the ticked ones, or the differences).
  bool startWriteOf(const LineChoice& choice, bool clearMemo);
  // The steps of a write of the differences.
  void choseDifferences(const std::vector<std::optional<std::string>>& read, bool completed,
                        bool askFirst);
  void readBack(const LineChoice& written, int writtenCount);
  void checkReadBack(const std::vector<std::optional<std::string>>& read, bool completed,
                     const LineChoice& written, int writtenCount);
  void showComparisonOf(Comparison comparison);
  // "K-Type" and "COM1" from the setting text.
  std::pair<std::string, std::string> writeTarget() const;
  bool offerRecovery();
  bool startWriteOperation(std::unique_ptr<ParameterWrite> write);
  // The operation starts with `total` steps and as many requests unless `requests` says
  // otherwise, each like `request` (for the first estimate of their time).
  void startOperation(std::unique_ptr<ParameterOperation> operation, int total,
                      const std::string& request, std::optional<int> requests = {});
  // The operation ran to its end (not stopped, not ended by a busy port).
  void completeOperation();
  void setProgressPosition(int position);
  std::string singleLoadRequest() const;
  const char* text(const Text& t) const;

  Program& program_;
  ParameterManagerView& view_;
  Exchange exchange_;
  ParameterListModel list_;
  ParameterFileCommands files_;

  int JobSlot = 0;
  std::unique_ptr<ParameterOperation> operation_;  // the one that runs
  PendingCommand pending_;
  Awaited awaited_;      // what the request in flight waits for; nothing for a command
  std::string request_;  // the request in flight
  // Reads a late answer could fake are read again before they make an entry (see
  // ReadConfirmation); the confirming read goes out at the job's next turn.
  ReadConfirmation confirmation_;
  Awaited firstRead_;         // what the read being confirmed is for
  std::string firstRequest_;  // the read being confirmed
  bool StopRequested = false;
  // The figures beside the bar and the memo's last line: entries made, or lines written in the
  // first pass, and the time from the engine's clock.
  OperationProgress progress_;
  // The engine's clock: kTickIntervalMs a tick(), in fast exchange the time between advance()s.
  std::int64_t clockMs_ = 0;
  std::optional<std::int64_t> lastAdvanceMs_;
  bool completed_ = false;
  std::optional<Comparison> comparison_;
  // Run by finishOperation after the end line: the next step of a chain.
  std::function<void(bool completed)> afterOperation_;
  // Run at the next round with no operation: a step that may ask the user first.
  std::function<void()> followUp_;
  std::optional<DifferencesWritten> differences_;
  // The drives whose journal entries the view has been offered to write back.
  std::vector<JournalDrive> recoveryOffered_;
};
