// The figures beside the bar and the memo's end line, in both pacings, against a drive on a line
// at wire speed that leaves every 13th request unanswered: the end line counts what was placed
// and takes the operation's time, the total holds still, and the time left never leaps up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "wire_line.h"

namespace {

// "1.8 s", "34 s", "1 min 34 s" in ms; -1 for anything else. (Read with sscanf: the sanitizer
// build's compiler warns inside std::regex.)
std::int64_t TimeOf(const std::string& text) {
  long long a = 0;
  long long b = 0;
  int n = 0;
  const auto whole = [&] { return n == static_cast<int>(text.size()); };
  if (std::sscanf(text.c_str(), "%lld min %lld s%n", &a, &b, &n) == 2 && whole()) {
    return (a * 60 + b) * 1000;
  }
  n = 0;
  if (std::sscanf(text.c_str(), "%lld.%1lld s%n", &a, &b, &n) == 2 && whole()) {
    return a * 1000 + b * 100;
  }
  n = 0;
  if (std::sscanf(text.c_str(), "%lld s%n", &a, &n) == 1 && whole()) return a * 1000;
  return -1;
}

// "49 / 100 · about 31 s left": the count, the total and the time left's text.
struct Figures {
  int done = 0;
  int total = 0;
  std::string left;
};
std::optional<Figures> FiguresOf(const std::string& text) {
  Figures f;
  int n = 0;
  if (std::sscanf(text.c_str(), "%d / %d%n", &f.done, &f.total, &n) != 2) return std::nullopt;
  const std::string about = " · about ";
  const std::string end = " left";
  const std::string rest = text.substr(static_cast<std::size_t>(n));
  if (rest.rfind(about, 0) != 0 || rest.size() < about.size() + end.size() ||
      rest.compare(rest.size() - end.size(), end.size(), end) != 0) {
    return std::nullopt;
  }
  f.left = rest.substr(about.size(), rest.size() - about.size() - end.size());
  return f;
}

// What one operation showed, and what the line saw of it.
struct Watched {
  std::vector<std::string> figures;
  std::vector<std::int64_t> shownAtMs;  // each of the figures, from the start
  std::string end;
  std::vector<std::string> memo;
  std::int64_t elapsedMs = 0;
  std::int64_t longestRequestMs = 0;  // from one request to the next, or to the end
};

Watched Watch(WireLine& line, const std::function<bool()>& start) {
  ManagerRig& rig = line.rig;
  rig.view.figures.clear();
  rig.view.ends.clear();
  const std::int64_t startedAt = line.nowMs;
  std::size_t sent = rig.port.written.size();
  std::int64_t lastSentAt = startedAt;
  Watched watched;
  const auto note = [&](std::int64_t nowMs) {
    while (watched.shownAtMs.size() < rig.view.figures.size()) {
      watched.shownAtMs.push_back(nowMs - startedAt);
    }
  };
  line.beside = [&](std::int64_t nowMs) {
    note(nowMs);
    if (rig.port.written.size() == sent) return;
    sent = rig.port.written.size();
    watched.longestRequestMs = std::max(watched.longestRequestMs, nowMs - lastSentAt);
    lastSentAt = nowMs;
  };
  EXPECT_TRUE(start());
  note(line.nowMs);
  line.runToEnd();
  line.beside = nullptr;
  watched.longestRequestMs = std::max(watched.longestRequestMs, line.nowMs - lastSentAt);
  watched.elapsedMs = line.nowMs - startedAt;
  watched.figures = rig.view.figures;
  EXPECT_EQ(rig.view.ends.size(), 1u);
  watched.end = rig.view.ends.empty() ? "" : rig.view.ends.back();
  watched.memo = rig.view.memo;
  return watched;
}

// The total never changes, and the time left grows by at most one request's time (and the
// rounding of its text) from one update to the next.
void ExpectSteadyFigures(const Watched& w) {
  std::optional<int> total;
  std::int64_t lastLeft = -1;
  for (const std::string& figures : w.figures) {
    if (figures.empty()) continue;  // the operation ended
    const std::optional<Figures> f = FiguresOf(figures);
    ASSERT_TRUE(f) << figures;
    if (!total) total = f->total;
    EXPECT_EQ(f->total, *total) << figures;
    const std::int64_t left = TimeOf(f->left);
    ASSERT_GE(left, 0) << figures;
    const std::int64_t rounding = left < 10000 ? 100 : 1000;
    if (lastLeft >= 0) {
      EXPECT_LE(left, lastLeft + w.longestRequestMs + rounding) << figures;
    }
    lastLeft = left;
  }
}

// The end line's count and duration: "157 parameters loaded in 1.8 s".
void ExpectEndLine(const Watched& w, const char* verb, std::size_t placed) {
  unsigned long count = 0;
  int n = 0;
  ASSERT_EQ(std::sscanf(w.end.c_str(), "%lu parameters %n", &count, &n), 1) << w.end;
  const std::string rest = w.end.substr(static_cast<std::size_t>(n));
  const std::string in = std::string(verb) + " in ";
  ASSERT_EQ(rest.rfind(in, 0), 0u) << w.end;
  EXPECT_EQ(count, placed) << w.end;
  const std::int64_t took = TimeOf(rest.substr(in.size()));
  EXPECT_LE(std::abs(took - w.elapsedMs), w.elapsedMs / 10) << w.end << ", " << w.elapsedMs;
}

// Half-way through, the time left is the time the operation then took, give or take a tenth (and
// the rounding of its text).
void ExpectTimeLeftHalfWay(const Watched& w) {
  for (std::size_t i = 0; i < w.figures.size(); ++i) {
    const std::optional<Figures> f = FiguresOf(w.figures[i]);
    if (!f || 2 * f->done < f->total) continue;
    const std::int64_t remained = w.elapsedMs - w.shownAtMs[i];
    const std::int64_t rounding = remained < 10000 ? 50 : 500;
    EXPECT_LE(std::abs(TimeOf(f->left) - remained), remained / 10 + rounding)
        << w.figures[i] << ", " << remained;
    return;
  }
  ADD_FAILURE() << "no figures half-way";
}

std::size_t FirstPassSuccesses(const std::vector<std::string>& memo) {
  const auto header = std::find_if(memo.begin(), memo.end(), [](const std::string& line) {
    return line.rfind("Handle the parameters", 0) == 0;
  });
  return static_cast<std::size_t>(std::count_if(
      memo.begin(), header, [](const std::string& line) { return line.ends_with("Succeed"); }));
}

struct Row {
  const char* name;
  Setting setting;
  bool fast;
};

class OperationFigures : public ::testing::TestWithParam<Row> {};

TEST_P(OperationFigures, CountTimeTotalAndTimeLeftOfALoadAndAWrite) {
  const Row row = GetParam();
  Program program;
  RecordingSink sink;
  program.setMessageSink(&sink);
  ManagerRig rig(program, row.setting.family);
  rig.manager.setCommunication(row.setting.family,
                               row.setting.rtu ? ModbusMode::Rtu : ModbusMode::Ascii);
  Drive drive(ConfigOf(row.setting));
  int requests = 0;
  WireLine line(rig, ConfigOf(row.setting), [&](const Bytes& frame, std::int64_t atMs) {
    if (++requests % 13 == 0) return std::vector<Reply>{};
    return drive.receive(frame, atMs);
  });
  if (row.fast) {
    ASSERT_TRUE(rig.manager.setFastExchange(FastExchangeSettings{}));
  }

  const Watched load = Watch(line, [&] { return rig.manager.startLoadParameters(); });
  const std::size_t loaded = rig.manager.list().list().size();
  ASSERT_GT(loaded, 50u);
  ExpectEndLine(load, "loaded", loaded);
  ExpectSteadyFigures(load);

  const Watched write = Watch(line, [&] { return rig.manager.startWrite(false); });
  ExpectEndLine(write, "written", FirstPassSuccesses(write.memo));
  ExpectSteadyFigures(write);
}

// A drive that answers every request: the time left half-way is what then remained.
TEST_P(OperationFigures, TheTimeLeftHalfWayIsTheTimeThatRemained) {
  const Row row = GetParam();
  Program program;
  ManagerRig rig(program, row.setting.family);
  rig.manager.setCommunication(row.setting.family,
                               row.setting.rtu ? ModbusMode::Rtu : ModbusMode::Ascii);
  Drive drive(ConfigOf(row.setting));
  WireLine line(rig, ConfigOf(row.setting), DriveResponder(drive));
  if (row.fast) {
    ASSERT_TRUE(rig.manager.setFastExchange(FastExchangeSettings{}));
  }
  ExpectTimeLeftHalfWay(Watch(line, [&] { return rig.manager.startLoadParameters(); }));
  ExpectTimeLeftHalfWay(Watch(line, [&] { return rig.manager.startWrite(false); }));
}

INSTANTIATE_TEST_SUITE_P(BothPacings, OperationFigures,
                         ::testing::Values(Row{"K_tick", {Family::K, false}, false},
                                           Row{"K_fast", {Family::K, false}, true},
                                           Row{"W_RTU_tick", {Family::W, true}, false},
                                           Row{"W_RTU_fast", {Family::W, true}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
