#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comm/families.h"
#include "core/program.h"
#include "params/parameter_manager.h"
#include "recording_manager_view.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

// The request text inside a frame: Modbus ASCII without ':' LRC CR LF, X/Q without the sum, G as
// it is.
inline std::string Unframe(Family family, const Bytes& frame) {
  const std::string text(frame.begin(), frame.end());
  if (IsModbusFamily(family)) return text.substr(1, text.size() - 5);
  if (IsEtxFamily(family)) return text.substr(0, text.size() - 2);
  return text;
}

// One parameter manager on a fake port in ASCII mode (G in byte mode), with a drive that may
// answer each request before the next tick.
struct ManagerRig {
  using Drive = std::function<std::optional<Bytes>(const std::string& request)>;

  ManagerRig(Program& program, Family family) : manager(program, port, view) {
    manager.setCommunication(family, family == Family::G ? ModbusMode::Rtu : ModbusMode::Ascii);
  }

  void tick() {
    const std::size_t before = port.written.size();
    manager.tick();
    ++ticks;
    if (port.written.size() == before) return;
    requests.push_back(Unframe(manager.familyCode(), port.written.back()));
    sentAt.push_back(ticks);
    if (!drive) return;
    if (std::optional<Bytes> answer = drive(requests.back())) port.arrive(*answer);
  }

  // Ticks until nothing runs, waits or is queued.
  void runToEnd(int limit = 200000) {
    for (int i = 0; i < limit; ++i) {
      tick();
      if (!manager.operationRunning() && !manager.awaitingAnswer() &&
          manager.pendingCommand().empty() && !manager.followUpDue()) {
        return;
      }
    }
  }

  FakeSerialPort port;
  RecordingManagerView view;
  ParameterManager manager;
  Drive drive;
  int ticks = 0;
  std::vector<std::string> requests;
  std::vector<int> sentAt;
};

// Answers of drive 01 in ASCII mode.
inline Bytes ModbusAnswer(std::uint8_t function, const std::vector<std::uint16_t>& registers) {
  return AsciiFrame(ModbusMessage(function, registers));
}
inline Bytes ModbusEcho(const std::string& request) { return AsciiFrame(HexTextToBytes(request)); }
inline Bytes ModbusException(std::uint8_t function, std::uint8_t code) {
  return AsciiFrame({0x01, static_cast<std::uint8_t>(function | 0x80), code});
}
