#include "comm/send_frame.h"

std::optional<Frame> FrameRequest(std::string_view request, Family familyCode, ModbusMode commMode,
                                  Carrier carrier) {
  return FramingOf(familyCode, commMode, carrier).frame(request);
}

std::optional<Frame> SendFrame(std::string_view request, SerialPort& port, Family familyCode,
                               ModbusMode commMode, const TrafficList& traffic) {
  std::optional<Frame> frame = FrameRequest(request, familyCode, commMode, port.carrier());
  if (!frame) return std::nullopt;
  port.write(frame->bytes);
  LogTraffic(traffic, TrafficDirection::Transmitted, port.settings().ComNumber, frame->text);
  return frame;
}
