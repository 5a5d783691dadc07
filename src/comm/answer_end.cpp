#include "comm/answer_end.h"

namespace {

constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kEtx = 0x03;

}  // namespace

bool EndsAnswer(AnswerEnd rule, std::span<const std::uint8_t> received) {
  const std::size_t n = received.size();
  switch (rule) {
    case AnswerEnd::LineFeed:
      return n > 0 && received[n - 1] == kLf;
    case AnswerEnd::EtxPlusTwo:
      // A later ETX moves the end: the answer ends two characters after an ETX that no other ETX
      // follows.
      return n >= 3 && received[n - 3] == kEtx && received[n - 2] != kEtx &&
             received[n - 1] != kEtx;
    case AnswerEnd::QuietTicks:
      return false;
    case AnswerEnd::HeaderLength:
      return n >= 6 && n == 6U + (received[4] * 256U + received[5]);
  }
  return false;
}
