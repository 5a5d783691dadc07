#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "comm/exchange.h"
#include "monitor/frequency_control.h"
#include "monitor/monitor_requests.h"
#include "monitor/status_display.h"
#include "monitor/status_view.h"

class Program;

// The engine of one status monitor window: on its 100 ms tick it requests the drive's status at
// the monitor interval, sends the commands the user queues in between, and shows the answers.
// Every request goes through the window's exchange, so at most one request is outstanding in
// the whole program. A framing whose answers carry no checksum (family G) has each status read
// confirmed: the same request goes again at once, and the answer is shown only when both agree,
// so that a character spoilt on the line never shows as a value.
class StatusMonitor {
 public:
  StatusMonitor(Program& program, SerialPort& port, StatusView& view);

  // Timer1Timer.
  void tick();
  // The port's receive event (the port also delivers here by itself).
  void receive(const Bytes& bytes) { exchange_.receive(bytes); }

  // Monitoring is on between start() and stop(). Stop keeps waiting for an answer in flight.
  void start();
  void stop();
  bool isMonitoring() const { return monitoring_; }

  // Communication setting, written by the communication format dialog.
  Family familyCode() const { return exchange_.FamilyCode; }
  ModbusMode commMode() const { return exchange_.CommMode; }
  void setCommunication(Family familyCode, ModbusMode commMode);
  SerialPort& port() { return exchange_.port(); }
  const SerialPort& port() const { return exchange_.port(); }

  // All lamps of the family white, missing lamps marked; part of every family layout.
  void applyIndicatorEnables() { display_.applyIndicatorEnables(familyCode()); }

  std::uint32_t SlaveAddress = 1;
  int MonitorInterval = 5;  // ticks between status requests
  int TimeoutInterval = 5;  // ticks an answer may take
  bool Broadcast = false;   // family G requests go to all drives

  // The one-slot command queue: false, and the command dropped, while another waits.
  bool queueCommand(const std::string& request);
  const std::string& pendingCommand() const { return PendingCommand_; }

  // Buttons and menu items; each queues its request.
  void pressStandard(StandardCommand command);
  void pressG(GCommand command);
  void pressM(MCommand command);
  void pressControlSource(ControlSource which);

  // Frequency: the scroll bar and the input box set the command, the tick's follow-up writes it.
  const FrequencyControl& frequency() const { return frequency_; }
  bool setFrequencyCommand(std::int64_t value);
  bool setScrollMax(std::int64_t value);
  // A frequency typed into the frequency box, which is also queued at once where the family has
  // a frequency write (not for x, whose write comes from the follow-up alone).
  void enterFrequency(std::int64_t value);
  // Creation and the environment file: a pair with frequencyCommand <= scrollMax <= 40000 taken
  // whatever the values before, shown, with nothing left to follow up.
  void resetFrequency(std::uint32_t scrollMax, std::uint32_t frequencyCommand);

  // State of the cycle, for the window and for tests.
  bool statusDue() const { return StatusDue_; }
  bool awaitingAnswer() const { return exchange_.awaitingAnswer(); }
  const StatusDisplay& display() const { return display_; }

 private:
  void completeAnswer(const Answer& answer);
  void timeOut();
  void dispatch();
  bool confirmsStatus() const;
  void sendStatusRequest();
  void sendPendingCommand();
  void SendRequest(const std::string& request);
  GRouting routing() const { return {SlaveAddress, Broadcast}; }

  Program& program_;
  StatusView& view_;
  Exchange exchange_;
  StatusDisplay display_;
  FrequencyControl frequency_;

  bool monitoring_ = false;
  int MonitorTickCount_ = 0;
  bool StatusDue_ = false;
  bool StatusOutstanding_ = false;
  // The dispatch alternates between the status request's turn and the command's.
  static constexpr int kStatusTurn = 1;
  static constexpr int kCommandTurn = 2;
  int DispatchTurn_ = 0;
  std::string PendingCommand_;
  // The first answer of a status read awaiting its confirming read, and the G item both ask for.
  std::optional<std::string> unconfirmed_;
  int confirmedItem_ = 0;
  int BlinkTicks_ = 0;
  TxColour txColour_ = TxColour::Blue;  // the Tx line starts in blue
};
