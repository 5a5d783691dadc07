#pragma once

// The parameter manager against a drive on a line at wire speed, in virtual milliseconds: the
// tick pacing gets tick() every 100 ms, fast exchange advance() every millisecond.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "manager_rig.h"
#include "sim/drive.h"
#include "sim/wire_pacing.h"

// What answers the line: the drive, or the drive behind a fault put in on purpose.
using Responder = std::function<std::vector<Reply>(const Bytes& frame, std::int64_t atMs)>;

// The rig's port joined to a responder by a line at the wire speed of the drive's baud rate. Time
// runs in steps of 1 ms: the tick pacing gets tick() every 100 ms, fast exchange advance() every
// step.
struct WireLine {
  WireLine(ManagerRig& rig, const DriveConfig& config, Responder respond)
      : rig(rig), respond(std::move(respond)), pacing(config.baud, 0) {
    PortSettings& port = rig.port.settings();
    port.Baud = config.baud;
    port.DataBits = config.dataBits;
    port.Parity = config.parity == 'N'   ? ParityKind::None
                  : config.parity == 'O' ? ParityKind::Odd
                                         : ParityKind::Even;
    port.StopBits = config.stopBits;
    delivered = rig.port.written.size();
  }

  void step() {
    ++nowMs;
    while (!due.empty() && due.front().atMs <= nowMs) {
      rig.port.arrive(due.front().bytes);
      due.pop_front();
    }
    if (rig.manager.fastExchange()) {
      rig.manager.advance(nowMs);
    } else if (nowMs % 100 == 0) {
      rig.manager.tick();
    }
    if (beside) beside(nowMs);
    while (delivered < rig.port.written.size()) {
      const Bytes& frame = rig.port.written[delivered++];
      const std::int64_t arrived = pacing.arrival(frame.size(), nowMs);
      for (Reply& reply : pacing.pace(respond(frame, arrived))) due.push_back(std::move(reply));
    }
  }

  // Steps until nothing runs, waits or is queued.
  void runToEnd() {
    for (int i = 0; i < 2000000; ++i) {
      step();
      if (!rig.manager.operationRunning() && !rig.manager.awaitingAnswer() &&
          rig.manager.pendingCommand().empty()) {
        return;
      }
    }
    FAIL() << "the operation did not end";
  }

  ManagerRig& rig;
  Responder respond;
  WirePacing pacing;
  std::int64_t nowMs = 0;
  std::size_t delivered = 0;
  std::deque<Reply> due;
  std::function<void(std::int64_t)> beside;  // another window on the same program
};

struct Setting {
  Family family;
  bool rtu;
};

inline DriveConfig ConfigOf(const Setting& setting) {
  DriveConfig config;
  config.family = setting.family;
  config.rtu = setting.rtu;
  ApplyFamilyDefaults(config);
  return config;
}

inline Responder DriveResponder(Drive& drive) {
  return [&drive](const Bytes& frame, std::int64_t atMs) { return drive.receive(frame, atMs); };
}
