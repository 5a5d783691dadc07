#include "comm/send_frame.h"

#include "comm/checksums.h"
#include "comm/families.h"

std::optional<Frame> FrameRequest(std::string_view request, char familyCode, char commMode) {
  Frame frame;
  if (!IsModbusFamily(familyCode) && request.size() > kMaxCharacterRequest) return std::nullopt;
  if (familyCode == 'G') {
    frame.text = request;
  } else if (IsEtxFamily(familyCode)) {
    frame.text = std::string(request) + SumChecksum(request);
  } else if (commMode == 'R') {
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

std::optional<std::string> SendFrame(std::string_view request, SerialPort& port, char familyCode,
                                     char commMode, const TrafficList& traffic) {
  std::optional<Frame> frame = FrameRequest(request, familyCode, commMode);
  if (!frame) return std::nullopt;
  port.write(frame->bytes);
  LogTraffic(traffic, 'T', port.settings().ComNumber, frame->text);
  return std::move(frame->text);
}
