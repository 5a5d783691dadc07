// Drives that answer seconds late or spoil answers on the way, against loads in both pacings with
// the time-out at 0.5 s: lines may fail, but no line ever holds another parameter's value. The
// drive answers in order, so a late answer makes those after it late too.
#include <gtest/gtest.h>

#include "params/entry_fields.h"
#include "wire_line.h"

namespace {

struct Row {
  const char* name;
  Setting setting;
  bool fast;
  std::vector<std::int64_t> lateMs;  // by turns, one answer after the other, in order on the line
  int flipEvery;                     // above 0: one bit flipped in every n-th answer
};

std::string NameOf(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

class LateOrSpoiltAnswers : public ::testing::TestWithParam<Row> {};

TEST_P(LateOrSpoiltAnswers, NeverBecomeAnotherParametersValue) {
  const Row row = GetParam();
  DriveConfig config = ConfigOf(row.setting);
  config.misbehaviour.flipBitEvery = row.flipEvery;
  config.misbehaviour.seed = 7;
  Drive drive(config);
  // Every parameter a value of its own, so a value in the wrong line shows.
  std::uint16_t next = 1000;
  for (auto& [address, parameter] : drive.parameters()) {
    parameter.value = next++;
    parameter.minimum = 0;
    parameter.maximum = 60000;
  }

  Program program;
  RecordingSink sink;
  program.setMessageSink(&sink);
  ManagerRig rig(program, row.setting.family);
  rig.manager.setCommunication(row.setting.family,
                               row.setting.rtu ? ModbusMode::Rtu : ModbusMode::Ascii);
  rig.manager.TimeoutInterval = 5;
  rig.manager.AllGroups = true;
  std::size_t answers = 0;
  WireLine line(rig, config, [&](const Bytes& frame, std::int64_t atMs) {
    std::vector<Reply> replies = drive.receive(frame, atMs);
    for (Reply& reply : replies) reply.atMs += row.lateMs[answers % row.lateMs.size()];
    ++answers;
    return replies;
  });
  if (row.fast) {
    ASSERT_TRUE(rig.manager.setFastExchange(FastExchangeSettings{}));
  }
  ASSERT_TRUE(rig.manager.startLoadParameters());
  line.runToEnd();

  const std::vector<std::string> lines = rig.manager.list().list().texts();
  for (const std::string& entry : lines) {
    const std::optional<ParameterKey> key = ReadParameterKey(entry);
    ASSERT_TRUE(key) << entry;
    const Parameter& held = drive.parameters().at(static_cast<std::uint16_t>(key->address));
    EXPECT_EQ(EntryContent(entry), std::uint32_t{held.value}) << entry;
  }
  // A drive that is mostly on time still gives some of what it answered in time.
  if (row.lateMs.size() > 3) {
    EXPECT_GT(lines.size(), 0u);
  }
}

const std::vector<std::int64_t> kOnTime = {0};
// Mostly on time, now and then 1.1, 1.4 or 2.6 s late.
const std::vector<std::int64_t> kNowAndThen = {0, 0, 0, 1100, 0, 0, 0, 0, 1400, 0, 0, 2600, 0};

INSTANTIATE_TEST_SUITE_P(
    BothPacings, LateOrSpoiltAnswers,
    ::testing::Values(Row{"K_tick_1_1_s_late", {Family::K, false}, false, {1100}, 0},
                      Row{"K_fast_1_4_s_late", {Family::K, false}, true, {1400}, 0},
                      Row{"W_RTU_fast_2_6_s_late", {Family::W, true}, true, {2600}, 0},
                      Row{"K_tick_late_by_turns", {Family::K, false}, false, {1100, 1400, 2600}, 0},
                      Row{"K_fast_late_by_turns", {Family::K, false}, true, {1100, 1400, 2600}, 0},
                      Row{"K_tick_now_and_then", {Family::K, false}, false, kNowAndThen, 0},
                      Row{"K_fast_now_and_then", {Family::K, false}, true, kNowAndThen, 0},
                      Row{"W_RTU_tick_now_and_then", {Family::W, true}, false, kNowAndThen, 0},
                      Row{"W_RTU_fast_now_and_then", {Family::W, true}, true, kNowAndThen, 0},
                      Row{"K_tick_flipped", {Family::K, false}, false, kOnTime, 2},
                      Row{"K_fast_flipped", {Family::K, false}, true, kOnTime, 2},
                      Row{"W_RTU_fast_flipped", {Family::W, true}, true, kOnTime, 2},
                      Row{"G_tick_flipped", {Family::G, true}, false, kOnTime, 2}),
    NameOf);

}  // namespace
