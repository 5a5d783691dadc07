#include "comm/send_frame.h"

#include "comm/checksums.h"
#include "comm/families.h"

std::optional<Frame> FrameRequest(std::string_view request, Family familyCode,
                                  ModbusMode commMode) {
  Frame frame;
  const Framing framing = DescriptionOf(familyCode).framing;
  if (framing != Framing::Modbus && request.size() > kMaxCharacterRequest) return std::nullopt;
  if (framing == Framing::Plain) {
    frame.text = request;
  } else if (framing == Framing::StxEtx) {
    frame.text = std::string(request) + SumChecksum(request);
  } else if (commMode == ModbusMode::Rtu) {
    const Bytes bytes = HexTextToBytes(request);
    if (bytes.size() > kMaxRtuRequestBytes) return std::nullopt;
    frame.text =
        std::string(request) + NumberToText(ComputeCrc16(bytes.data(), bytes.size()), 16, 4);
    frame.bytes = HexTextToBytes(frame.text);
    return frame;
  } else {
    const Bytes bytes = HexTextToBytes(request);
    if (bytes.size() > kMaxAsciiRequestBytes) return std::nullopt;
    frame.text = ":" + std::string(request) +
                 NumberToText(ComputeLrc(bytes.data(), bytes.size()), 16, 2) + "\r\n";
  }
  frame.bytes = TextBytes(frame.text);
  return frame;
}

std::optional<std::string> SendFrame(std::string_view request, SerialPort& port, Family familyCode,
                                     ModbusMode commMode, const TrafficList& traffic) {
  std::optional<Frame> frame = FrameRequest(request, familyCode, commMode);
  if (!frame) return std::nullopt;
  port.write(frame->bytes);
  LogTraffic(traffic, TrafficDirection::Transmitted, port.settings().ComNumber, frame->text);
  return std::move(frame->text);
}
