#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/drive_config.h"
#include "sim/drive_model.h"
#include "sim/parameter_table.h"
#include "sim/status_tables.h"

// Family G's requests by their first letter: status item, command, parameter read and write.
enum class GRequest : char { Status = 'Q', Command = 'C', Read = 'R', Write = 'P' };
std::optional<GRequest> GRequestOf(char letter);

// One simulated drive: takes the bytes that arrive on its line with the time they arrive, finds
// the requests in them by its family's framing, and returns its answers with the time they are
// due. No clock and no line of its own, so tests drive it directly.
class Drive {
 public:
  explicit Drive(const DriveConfig& config);

  // `line` is what the line was set to when the bytes came (null when unknown, e.g. in tests
  // that do not care); with a strict line the drive ignores requests that began at other
  // settings.
  std::vector<Reply> receive(const Bytes& bytes, std::int64_t nowMs,
                             const LineSettings* line = nullptr);

  const DriveConfig& config() const { return config_; }
  DriveModel& model() { return model_; }
  ParameterTable& parameters() { return parameters_; }

 private:
  // Framing: each returns the complete request when the byte ends one.
  std::optional<Bytes> collect(std::uint8_t byte, std::int64_t nowMs);
  std::optional<Bytes> collectModbusAscii(std::uint8_t byte);
  std::optional<Bytes> collectModbusRtu(std::uint8_t byte);
  std::optional<Bytes> collectCharacters(std::uint8_t byte);
  std::optional<Bytes> collectG(std::uint8_t byte);

  // One request in, one framed answer out (empty: no answer).
  Bytes answer(const Bytes& request);

  // Modbus (K, W, x, J): the request's bytes without address check and checksum.
  Bytes answerModbusFrame(const Bytes& request);
  Bytes answerModbus(const Bytes& pdu);
  Bytes readRegisters(std::uint8_t function, std::uint16_t start, std::uint16_t count);
  Bytes writeRegister(std::uint16_t address, std::uint16_t value);
  Bytes modbusException(std::uint8_t function, std::uint8_t code) const;
  std::optional<std::uint16_t> readRegister(std::uint16_t address);
  int writeCommandRegister(std::uint16_t address, std::uint16_t value);  // exception, 0 = done

  // Character framing (X, Q).
  Bytes answerCharacters(const std::string& body);
  std::string characterStatus();
  Bytes characterAnswer(const std::string& command, const std::string& data) const;
  Bytes characterError(const std::string& command, int code);

  // Family G.
  Bytes answerG(const std::string& message);
  Bytes gAnswer(char letter, bool error, const std::string& number,
                const std::string& digits) const;
  std::optional<std::string> gStatusItem(int item);
  bool gCommand(const std::string& code, int tenthsHz);

  // Misbehaviour between the answer and the line.
  std::vector<Reply> deliver(Bytes framed, std::int64_t nowMs);
  void corruptChecksum(Bytes& framed) const;
  void flipRandomBit(Bytes& framed);

  SourceFlags sources() const;
  bool isFrequencyCommandAddress(std::uint16_t address) const;

  DriveConfig config_;
  DriveModel model_;
  ParameterTable parameters_;
  std::uint16_t commandWords_[3] = {0, 0, 0};  // 2000h to 2002h as last written
  bool communicationError_ = false;            // X/Q: set by an error answer, cleared by 16

  std::optional<LineSettings> line_;       // as the bytes now handled came
  std::optional<LineSettings> frameLine_;  // as the request being collected began
  Bytes pending_;
  std::int64_t lastByteMs_ = 0;
  int etxAt_ = -1;  // X/Q: position of the ETX in pending_, -1 before it
  int answerCount_ = 0;
  std::uint32_t garbageSeed_ = 12345;
  std::mt19937 flipRandom_;
};
