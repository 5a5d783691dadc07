/*
 * Turns the bytes heard on the line into timed answers. receive hands each byte to collect, which
 * keeps a partial request in pending_ and cuts it by the family's framing (G, character framing,
 * or Modbus ASCII/RTU). Once a request is complete, the model is advanced to that moment, and
 * answer dispatches the request to the family's handler. deliver then counts the answer and
 * applies any misbehaviour set in the configuration: garbage, a spoiled checksum, a flipped bit,
 * lateness or a split. The results come back as Replies for the caller's clock.
 */
#include "sim/drive.h"

#include "comm/checksums.h"
#include "sim/sim_families.h"

namespace {

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
// A byte-mode request is one burst; a pause this long means the next byte starts a new one.
constexpr std::int64_t kGapMs = 50;
// Limits pending_: a buffer that has grown past this is dropped, so a stream of noise cannot grow
// it without limit.
constexpr std::size_t kLongestRequest = 600;

}  // namespace

// Only baud, stop bits and odd parity are compared. Parity 'N' and 'E' both match a line without
// odd parity.
bool LineMatches(const DriveConfig& config, const LineSettings& line) {
  return line.baud == config.baud && line.stopBits == config.stopBits &&
         line.oddParity == (config.parity == 'O');
}

bool FamilyHasRtu(Family family) { return SimFamilyOf(family).rtu; }

// G is forced to byte mode at 4800 8,O,1. Every other family gets 9600 with no parity and two stop
// bits, and 8 data bits in RTU or 7 in ASCII. A family without RTU is forced to ASCII.
void ApplyFamilyDefaults(DriveConfig& config) {
  if (SimFamilyOf(config.family).framing == LineFraming::G) {
    config.rtu = true;
    config.baud = 4800;
    config.dataBits = 8;
    config.parity = 'O';
    config.stopBits = 1;
    return;
  }
  if (!FamilyHasRtu(config.family)) config.rtu = false;
  config.baud = 9600;
  config.dataBits = config.rtu ? 8 : 7;
  config.parity = 'N';
  config.stopBits = 2;
}

Drive::Drive(const DriveConfig& config)
    : config_(config),
      parameters_(MakeParameterTable(config.family)),
      flipRandom_(config.misbehaviour.seed) {}

std::vector<Reply> Drive::receive(const Bytes& bytes, std::int64_t nowMs,
                                  const LineSettings* line) {
  std::vector<Reply> replies;
  // Replaced on each call, so the settings apply to all bytes of this call.
  line_ = line != nullptr ? std::optional<LineSettings>(*line) : std::nullopt;
  for (std::uint8_t byte : bytes) {
    std::optional<Bytes> request = collect(byte, nowMs);
    if (!request) continue;
    // frameLine_ holds the settings from when the request began. With strictLine, a request begun
    // at other settings is dropped without an answer.
    if (config_.misbehaviour.strictLine && frameLine_ && !LineMatches(config_, *frameLine_))
      continue;  // at the wrong settings a drive hears only noise
    // Advancing first means status answers show the ramp up to the moment of the request.
    model_.advanceTo(nowMs);
    Bytes framed = answer(*request);
    // An empty answer skips deliver, so answerCount_ counts only answers actually produced.
    if (framed.empty()) continue;
    for (Reply& r : deliver(std::move(framed), nowMs)) replies.push_back(std::move(r));
  }
  return replies;
}

std::optional<Bytes> Drive::collect(std::uint8_t byte, std::int64_t nowMs) {
  const LineFraming framing = SimFamilyOf(config_.family).framing;
  const bool burstMode = config_.rtu || framing == LineFraming::G;
  // In byte mode, a pause of more than 50 ms discards a partial request. Bytes at 0 ms and 60 ms
  // are two separate starts.
  if (burstMode && !pending_.empty() && nowMs - lastByteMs_ > kGapMs) pending_.clear();
  lastByteMs_ = nowMs;
  if (pending_.size() > kLongestRequest) pending_.clear();
  // Records the line settings at the first byte of each request, for the strict-line check.
  if (pending_.empty()) frameLine_ = line_;
  switch (framing) {
    case LineFraming::G:
      return collectG(byte);
    case LineFraming::Characters:
      return collectCharacters(byte);
    case LineFraming::Modbus:
      break;
  }
  return config_.rtu ? collectModbusRtu(byte) : collectModbusAscii(byte);
}

std::optional<Bytes> Drive::collectModbusAscii(std::uint8_t byte) {
  // A ':' always starts a new frame and discards anything pending. The frame ends at LF.
  if (byte == ':')
    pending_.clear();
  else if (pending_.empty())
    return std::nullopt;  // noise between messages
  pending_.push_back(byte);
  if (byte != '\n') return std::nullopt;
  Bytes frame;
  frame.swap(pending_);
  return frame;
}

std::optional<Bytes> Drive::collectModbusRtu(std::uint8_t byte) {
  pending_.push_back(byte);
  const std::size_t n = pending_.size();
  // Four bytes are the least that can hold address, function and a two-byte CRC.
  if (n < 4) return std::nullopt;
  // Reads and single writes are eight bytes: a shorter start whose last two bytes happen to be
  // its CRC (01 03 05 10 is one) is no request yet.
  const std::uint8_t function = pending_[1];
  if ((function == 0x03 || function == 0x04 || function == 0x06) && n < 8) return std::nullopt;
  const std::uint16_t crc = ComputeCrc16(pending_.data(), n - 2);
  // The frame ends as soon as the last two bytes match the CRC of the bytes before them, high byte
  // first.
  if (pending_[n - 2] != (crc >> 8) || pending_[n - 1] != (crc & 0xFF)) return std::nullopt;
  Bytes frame;
  frame.swap(pending_);
  return frame;
}

std::optional<Bytes> Drive::collectCharacters(std::uint8_t byte) {
  if (byte == kStx) {
    pending_.clear();
    etxAt_ = -1;
  } else if (pending_.empty()) {
    return std::nullopt;
  }
  pending_.push_back(byte);
  // Only the first ETX is recorded, so an ETX value among the sum digits cannot move the end.
  if (byte == kEtx && etxAt_ < 0) etxAt_ = static_cast<int>(pending_.size()) - 1;
  // The frame is complete two bytes after the ETX. An ETX at index 9 completes it at size 12.
  if (etxAt_ < 0 || static_cast<int>(pending_.size()) != etxAt_ + 3) return std::nullopt;
  Bytes frame;
  frame.swap(pending_);
  etxAt_ = -1;
  return frame;
}

std::optional<Bytes> Drive::collectG(std::uint8_t byte) {
  // A request must start with one of the G request letters; any other leading byte is dropped.
  if (pending_.empty() && !GRequestOf(static_cast<char>(byte))) return std::nullopt;
  pending_.push_back(byte);
  // Status and parameter reads carry a two-digit number; commands and writes four more digits.
  const GRequest kind = *GRequestOf(static_cast<char>(pending_[0]));
  const std::size_t length = (kind == GRequest::Status || kind == GRequest::Read) ? 7 : 11;
  if (pending_.size() < length) return std::nullopt;
  Bytes frame;
  frame.swap(pending_);
  return frame;
}

Bytes Drive::answer(const Bytes& request) {
  const std::string text(request.begin(), request.end());
  switch (SimFamilyOf(config_.family).framing) {
    case LineFraming::G:
      return answerG(text);
    case LineFraming::Characters: {
      // STX, body, ETX, two sum digits; the sum runs over everything after the STX.
      const std::string message = text.substr(0, text.size() - 2);
      const std::string body = text.substr(1, text.size() - 4);
      // A wrong address or a body too short for a command gets no answer, so on a shared line only
      // the addressed drive speaks.
      if (body.size() < 4 || body.substr(0, 2) != NumberToText(config_.address, 16, 2)) return {};
      if (SumChecksum(message) != text.substr(text.size() - 2))
        return characterError(body.substr(2, 2), 2);
      return answerCharacters(body);
    }
    case LineFraming::Modbus:
      break;
  }
  return answerModbusFrame(request);
}

std::vector<Reply> Drive::deliver(Bytes framed, std::int64_t nowMs) {
  const Misbehaviour& m = config_.misbehaviour;
  // Counted even when silent, so the every-n rules number all answers alike.
  ++answerCount_;
  if (m.silent) return {};
  if (m.garbage) {
    for (auto& b : framed) {
      // A linear congruential sequence whose state carries over between answers, so each garbage
      // answer differs.
      garbageSeed_ = garbageSeed_ * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(garbageSeed_ >> 16);
    }
  } else if (m.corruptEvery > 0 && answerCount_ % m.corruptEvery == 0) {
    corruptChecksum(framed);
  } else if (m.flipBitEvery > 0 && answerCount_ % m.flipBitEvery == 0) {
    flipRandomBit(framed);
  }
  const auto due = [this](int every, int share) {
    // With every at zero or below, every answer is due. Otherwise answerCount_ % every must equal
    // (every * share / 3) % every. For every = 6, lateness (share 1) falls on answers 2, 8 and 14,
    // and splits (share 2) on answers 4 and 10.
    return every <= 0 || answerCount_ % every == every * share / 3 % every;
  };
  const std::int64_t at = nowMs + (due(m.lateEvery, 1) ? m.lateMs : 0);
  if (m.splitPauseMs <= 0 || framed.size() < 2 || !due(m.splitEvery, 2)) {
    return {{at, std::move(framed)}};
  }
  const auto half = framed.begin() + static_cast<std::ptrdiff_t>(framed.size() / 2);
  // The first piece is the smaller half when the size is odd: 7 bytes go as 3 and then 4, the
  // second piece splitPauseMs later.
  return {{at, Bytes(framed.begin(), half)}, {at + m.splitPauseMs, Bytes(half, framed.end())}};
}

void Drive::corruptChecksum(Bytes& framed) const {
  const std::size_t n = framed.size();
  // Reads two hex characters as a byte and writes back value + 1. An FF pair wraps to "00".
  auto bumpHexPair = [&](std::size_t at) {
    const std::uint8_t value =
        HexPairToByte(static_cast<char>(framed[at]), static_cast<char>(framed[at + 1]));
    const std::string wrong = NumberToText(static_cast<std::uint8_t>(value + 1), 16, 2);
    framed[at] = static_cast<std::uint8_t>(wrong[0]);
    framed[at + 1] = static_cast<std::uint8_t>(wrong[1]);
  };
  switch (SimFamilyOf(config_.family).framing) {
    case LineFraming::G:
      return;  // its messages carry no checksum
    case LineFraming::Characters:
      return bumpHexPair(n - 2);
    case LineFraming::Modbus:
      break;
  }
  if (config_.rtu) {
    // RTU: the last CRC byte is inverted.
    framed[n - 1] ^= 0xFF;
    return;
  }
  bumpHexPair(n - 4);  // the LRC in front of CR LF
}

// A line glitch: any bit of any byte, frame characters and checksum included.
void Drive::flipRandomBit(Bytes& framed) {
  if (framed.empty()) return;
  // flipRandom_ is seeded from the configuration, so the same seed flips the same bits in a
  // repeated run.
  std::uniform_int_distribution<std::size_t> at(0, framed.size() - 1);
  std::uniform_int_distribution<int> bit(0, 7);
  const std::size_t n = at(flipRandom_);
  framed[n] = static_cast<std::uint8_t>(framed[n] ^ (1U << bit(flipRandom_)));
}

SourceFlags Drive::sources() const {
  const ControlSources c = ControlSourcesOf(config_.family);
  auto valueAt = [&](int address) -> int {
    // -1 stands for a negative address or a parameter missing from the table.
    if (address < 0) return -1;
    auto it = parameters_.find(static_cast<std::uint16_t>(address));
    return it == parameters_.end() ? -1 : it->second.value;
  };
  // Two flags: whether frequency comes from the line, and whether operation commands come from the
  // line.
  return {valueAt(c.frequencyAddress) == c.frequencyFromLine,
          valueAt(c.operationAddress) == c.operationFromLine};
}
