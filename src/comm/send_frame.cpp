/*
 * Frames a request text with the framing unit that the family, the Modbus mode and the port's
 * carrier select. SendFrame then stamps the frame with a process-wide sequence number, writes its
 * bytes to the port and logs its text as transmitted traffic.
 */
#include "comm/send_frame.h"

#include <atomic>
#include <cstdint>

std::optional<Frame> FrameRequest(std::string_view request, Family familyCode, ModbusMode commMode,
                                  Carrier carrier) {
  return FramingOf(familyCode, commMode, carrier).frame(request);
}

std::optional<Frame> SendFrame(std::string_view request, SerialPort& port, Family familyCode,
                               ModbusMode commMode, const TrafficList& traffic) {
  const FramingUnit& unit = FramingOf(familyCode, commMode, port.carrier());
  std::optional<Frame> frame = unit.frame(request);
  if (!frame) return std::nullopt;
  // An answer is matched with the request that carries its number, whichever window sent it.
  static std::atomic<std::uint16_t> lastNumber{0};
  unit.numberFrame(*frame, ++lastNumber);
  port.write(frame->bytes);
  // The traffic entry is tagged with the port's COM number and holds the framed text, not the raw
  // request.
  LogTraffic(traffic, TrafficDirection::Transmitted, port.settings().ComNumber, frame->text);
  return frame;
}
