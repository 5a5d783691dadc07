// The Modbus side of the drive (families K, W, x, J): framing in ASCII or RTU, functions 03, 04
// and 06, and the registers behind them.
#include "comm/checksums.h"
#include "sim/drive.h"
#include "sim/sim_families.h"

namespace {

// The command and fault words sit in the three registers 0x2000 to 0x2002, and the family's status
// readings start at 0x2100. Any other address falls through to the parameter table.
constexpr std::uint16_t kCommandRegister = 0x2000;
constexpr std::uint16_t kFrequencyRegister = 0x2001;
constexpr std::uint16_t kFaultRegister = 0x2002;
constexpr std::uint16_t kStatusRegisters = 0x2100;

constexpr std::uint8_t kIllegalFunction = 1;
constexpr std::uint8_t kIllegalAddress = 2;
constexpr std::uint8_t kIllegalValue = 3;

std::uint16_t Word(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

void PutWord(Bytes& b, std::uint16_t value) {
  b.push_back(static_cast<std::uint8_t>(value >> 8));
  b.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// The bytes of ":" hex LRC CR LF, or nothing when the frame is not well formed or its LRC wrong:
// a drive does not answer what it could not read.
std::optional<Bytes> UnframeAscii(const Bytes& frame) {
  const std::size_t n = frame.size();
  // Besides ':' and CR LF, a frame needs at least six hex digits: address, function and LRC. The
  // (n - 3) % 2 test makes the digits pair up into whole bytes.
  if (n < 9 || frame[n - 2] != '\r' || (n - 3) % 2 != 0) return std::nullopt;
  Bytes bytes;
  for (std::size_t i = 1; i + 2 < n; i += 2) {
    if (!IsUpperHexDigit(static_cast<char>(frame[i])) ||
        !IsUpperHexDigit(static_cast<char>(frame[i + 1])))
      return std::nullopt;
    bytes.push_back(HexPairToByte(static_cast<char>(frame[i]), static_cast<char>(frame[i + 1])));
  }
  // The LRC covers every byte but the last, which is the LRC itself.
  if (ComputeLrc(bytes.data(), bytes.size() - 1) != bytes.back()) return std::nullopt;
  bytes.pop_back();
  return bytes;
}

}  // namespace

Bytes Drive::answerModbusFrame(const Bytes& request) {
  std::optional<Bytes> pdu;
  if (config_.rtu) {
    pdu = Bytes(request.begin(), request.end() - 2);  // the CRC was checked while collecting
  } else {
    pdu = UnframeAscii(request);
  }
  // A PDU needs at least an address and a function byte before any routing is possible.
  if (!pdu || pdu->size() < 2) return {};
  const int address = (*pdu)[0];
  if (address != 0 && address != config_.address) return {};
  // The request is answered before the broadcast test, so a broadcast write still changes the
  // drive even though no reply is sent.
  Bytes reply = answerModbus(*pdu);
  if (address == 0) return {};  // broadcast: everyone acts, nobody answers
  if (config_.rtu) {
    // CRC bytes go on in the same order that MessageOfLineFrame and the collecting side check
    // them.
    const std::uint16_t crc = ComputeCrc16(reply.data(), reply.size());
    reply.push_back(static_cast<std::uint8_t>(crc >> 8));
    reply.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return reply;
  }
  const std::string text = ":" + BytesToHexText(reply) +
                           NumberToText(ComputeLrc(reply.data(), reply.size()), 16, 2) + "\r\n";
  return TextBytes(text);
}

Bytes Drive::answerModbus(const Bytes& pdu) {
  const std::uint8_t function = pdu[1];
  const bool byteReads = SimFamilyOf(config_.family).describesParameters;
  // Function 04 counts as a read only for families whose parameters are described; elsewhere it
  // gets an illegal-function exception.
  const bool read = function == 0x03 || (function == 0x04 && byteReads);
  if (!read && function != 0x06) return modbusException(function, kIllegalFunction);
  // The function is tested before the length, so an unknown function is reported as illegal
  // whatever its size. A valid PDU is exactly address, function, and two words: the start address
  // and either the count or the value.
  if (pdu.size() != 6) return modbusException(function, kIllegalValue);
  if (read) return readRegisters(function, Word(pdu, 2), Word(pdu, 4));
  return writeRegister(Word(pdu, 2), Word(pdu, 4));
}

Bytes Drive::modbusException(std::uint8_t function, std::uint8_t code) const {
  return {static_cast<std::uint8_t>(config_.address), static_cast<std::uint8_t>(function | 0x80),
          code};
}

Bytes Drive::readRegisters(std::uint8_t function, std::uint16_t start, std::uint16_t count) {
  // 125 registers is the most that fit in one reply, since the byte count is a single byte (125 ×
  // 2 = 250).
  if (count == 0 || count > 125) return modbusException(function, kIllegalValue);
  std::vector<std::uint16_t> values;
  auto parameter = parameters_.find(start);
  // Only exactly four registers read at a parameter's address return its description. Any other
  // count reads consecutive registers.
  if (SimFamilyOf(config_.family).describesParameters && function == 0x03 && count == 4 &&
      parameter != parameters_.end()) {
    // Family K describes a parameter in one answer: content, maximum, minimum, attribute.
    const Parameter& p = parameter->second;
    values = {p.value, p.maximum, p.minimum, p.attribute};
  } else {
    // The counter is 32-bit so that start + count cannot wrap past 0xFFFF. For example, start
    // 0xFFFF with count 2 ends at 0x10001, not 1.
    for (std::uint32_t a = start; a < std::uint32_t{start} + count; ++a) {
      const std::optional<std::uint16_t> v = readRegister(static_cast<std::uint16_t>(a));
      // One unreadable address in the range fails the whole read, and no partial values are
      // returned.
      if (!v) return modbusException(function, kIllegalAddress);
      values.push_back(*v);
    }
  }
  Bytes reply = {static_cast<std::uint8_t>(config_.address), function};
  if (function == 0x04) {
    // Byte reads: one byte per register, its low byte.
    reply.push_back(static_cast<std::uint8_t>(values.size()));
    for (std::uint16_t v : values) reply.push_back(static_cast<std::uint8_t>(v & 0xFF));
    return reply;
  }
  // With function 03 the byte count is twice the register count: four registers give 8.
  reply.push_back(static_cast<std::uint8_t>(values.size() * 2));
  for (std::uint16_t v : values) PutWord(reply, v);
  return reply;
}

std::optional<std::uint16_t> Drive::readRegister(std::uint16_t address) {
  // This test comes before the command-word range, so 0x2001 reads the model's current frequency
  // command, not the last word written there.
  if (address == kFrequencyRegister) return model_.frequencyCommand();
  if (address >= kCommandRegister && address <= kFaultRegister)
    return commandWords_[address - kCommandRegister];
  // Status registers are read live from the model through the family's reading list. Their count
  // sets how far the range above 0x2100 reaches.
  const std::span<const Reading> status = StatusRegisters(config_.family);
  if (address >= kStatusRegisters && address < kStatusRegisters + status.size())
    return Read(status[address - kStatusRegisters], config_.family, model_, sources());
  // Parameters come last, so a parameter can never shadow the command or status registers.
  auto it = parameters_.find(address);
  if (it != parameters_.end()) return it->second.value;
  return std::nullopt;
}

Bytes Drive::writeRegister(std::uint16_t address, std::uint16_t value) {
  int exception = 0;
  if (address >= kCommandRegister && address <= kFaultRegister) {
    exception = writeCommandRegister(address, value);
  } else {
    switch (WriteParameter(parameters_, address, value)) {
      case WriteResult::Ok:
        break;
      case WriteResult::OutOfRange:
        exception = kIllegalValue;
        break;
      case WriteResult::NoSuchAddress:  // also the status registers, which only read
      case WriteResult::ReadOnly:
        exception = kIllegalAddress;
        break;
    }
  }
  // Exceptions are always reported for function 06, the only write this drive accepts.
  if (exception != 0) return modbusException(0x06, static_cast<std::uint8_t>(exception));
  // A successful write echoes the register address and the value, as the request carried them.
  Bytes echo = {static_cast<std::uint8_t>(config_.address), 0x06};
  PutWord(echo, address);
  PutWord(echo, value);
  return echo;
}

int Drive::writeCommandRegister(std::uint16_t address, std::uint16_t value) {
  if (address == kFrequencyRegister) {
    // A rejected frequency returns before the word is stored, so the model and the stored word
    // stay unchanged.
    if (value > DriveModel::kMaxFrequency) return kIllegalValue;
    model_.setFrequencyCommand(value);
    return 0;
  }
  if (address == kCommandRegister) {
    // Bits 1-0: 01 STOP, 10 RUN, 11 JOG; bits 5-4: 01 FWD, 10 REV, 11 change of direction.
    if (value & ~0x0033) return kIllegalValue;
    // Direction is applied before the run command. For example, 0x0022 first selects REV and then
    // runs. A field of 0 leaves that side unchanged.
    switch ((value >> 4) & 3) {
      case 1:
        model_.forward();
        break;
      case 2:
        model_.reverse();
        break;
      case 3:
        model_.changeDirection();
        break;
    }
    switch (value & 3) {
      case 1:
        model_.stop();
        break;
      case 2:
        model_.run();
        break;
      case 3:
        model_.jog();
        break;
    }
  } else {
    // Bit 0: external fault, bit 1: RESET.
    if (value & ~0x0003) return kIllegalValue;
    // Both bits may be set together. The fault is raised first and the reset then clears it.
    if (value & 1) model_.externalFault();
    if (value & 2) model_.reset();
  }
  // The stored word is what later reads of 0x2000 and 0x2002 return.
  commandWords_[address - kCommandRegister] = value;
  return 0;
}
