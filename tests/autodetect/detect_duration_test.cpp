/*
 * Pins how the expected duration of a detection run is computed and shown. DurationText turns
 * milliseconds into rounded English or Chinese text. The engine's DetectDuration is checked
 * against a simulated run on a port where nothing answers, driven either by tick at the 100 ms
 * pacing or by advance with a 1 ms clock for fast exchange. A recording view captures the
 * required-time and time-left texts the engine reports.
 */
#include "autodetect/detect_duration.h"

#include <gtest/gtest.h>

#include <optional>

#include "autodetect/auto_detect.h"
#include "core/program.h"
#include "recording_detect_view.h"
#include "support/fake_serial_port.h"

namespace {

TEST(DurationText, RoundsToWhatAPersonWantsToKnow) {
  struct Case {
    const char* name;
    std::int64_t ms;
    const char* english;
    const char* chinese;
  } cases[] = {
      {"one silent probe", 700, "about 1 s", "約 1 秒"},
      {"never below a second", 20, "about 1 s", "約 1 秒"},
      {"seconds", 25'200, "about 25 s", "約 25 秒"},
      {"minutes and seconds below ten minutes", 125'000, "about 2 min 5 s", "約 2 分 5 秒"},
      {"whole minutes from ten on", 12 * 60'000 + 29'000, "about 12 min", "約 12 分鐘"},
      {"every item of family K: 9180 probes of 0.7 s", 9180 * 700, "about 1 h 47 min",
       "約 1 小時 47 分"},
  };
  for (const Case& c : cases) {
    // The second argument picks the language: 0 for English, 1 for Chinese.
    EXPECT_EQ(DurationText(c.ms, 0), c.english) << c.name;
    EXPECT_EQ(DurationText(c.ms, 1), c.chinese) << c.name;
  }
}

// The expected duration is the time the engine takes against a line where nothing answers, probe
// for probe, at each baud and protocol and in either pacing.
TEST(DetectDuration, IsWhatARunAgainstASilentLineTakes) {
  struct Case {
    const char* name;
    Family family;
    bool baud, protocol, address;
    std::optional<FastExchangeSettings> fast;
  } cases[] = {
      {"tick pacing, K, every baud and protocol", Family::K, true, true, false, std::nullopt},
      {"tick pacing, G, every address", Family::G, false, false, true, std::nullopt},
      {"fast, K, every baud and protocol (ASCII and RTU)", Family::K, true, true, false,
       FastExchangeSettings{}},
      {"fast, W with a turnaround", Family::W, true, true, false, FastExchangeSettings{5, 50}},
      {"fast, X with a longer allowance", Family::X, true, true, false,
       FastExchangeSettings{0, 120}},
      {"fast, G at its slow bauds", Family::G, true, false, true, FastExchangeSettings{}},
  };
  for (const Case& c : cases) {
    Program program;
    FakeSerialPort port;
    RecordingDetectView view;
    AutoDetect engine(program, port, view);
    engine.selectFamily(c.family);
    engine.tickBaud(c.baud);
    engine.tickProtocol(c.protocol);
    engine.tickAddress(c.address);
    engine.setFastExchange(c.fast);
    // The total is read before the run, once the selections have set it, and the view must already
    // show its text.
    const std::int64_t expected = engine.duration().totalMs();
    EXPECT_EQ(view.requiredTime, DurationText(expected, 0)) << c.name;

    engine.start();
    // Tick pacing counts 100 ms per call. Fast exchange gets a clock in 1 ms steps, so its
    // deadlines land exactly.
    const std::int64_t step = c.fast ? 1 : 100;
    std::int64_t now = 0;
    std::vector<std::int64_t> sentAt;
    std::vector<std::string> restTimes;
    // The cap stops the loop if a run never ends.
    while (engine.isRunning() && now < 10'000'000) {
      const std::size_t before = port.written.size();
      if (c.fast) {
        engine.advance(now);
      } else {
        engine.tick();
      }
      if (port.written.size() > before) {
        sentAt.push_back(now);
        restTimes.push_back(view.restTime);
      }
      now += step;
    }
    const std::int64_t end = now - step;  // the call that found nothing left
    ASSERT_FALSE(sentAt.empty()) << c.name;
    // The measured span runs from the first probe going out to the end, so it must equal the
    // expected total exactly.
    EXPECT_EQ(end - sentAt.front(), expected) << c.name;
    // While it runs, the time left counts from the probe going out.
    const DetectDuration& duration = engine.duration();
    for (std::size_t i = 0; i < sentAt.size(); ++i) {
      // remainingMs(i) is the time from probe i's send to the end, and the time-left text shown at
      // that moment is that span rounded.
      EXPECT_EQ(sentAt[i] + duration.remainingMs(static_cast<int>(i)), end)
          << c.name << ", probe " << i + 1;
      EXPECT_EQ(restTimes[i], DurationText(end - sentAt[i], 0)) << c.name << ", probe " << i + 1;
    }
  }
}

TEST(DetectDuration, EveryItemOfFamilyKTakesAbout1h47AtTheTickPacing) {
  Program program;
  FakeSerialPort port;
  RecordingDetectView view;
  AutoDetect engine(program, port, view);
  engine.tickBaud(true);
  engine.tickProtocol(true);
  engine.tickAddress(true);
  // Without selectFamily, the count is K's full 4 × 9 × 255 = 9180 probes of 700 ms.
  EXPECT_EQ(view.requiredCount, 9180);
  EXPECT_EQ(engine.duration().totalMs(), 9180 * 700);
  EXPECT_EQ(view.requiredTime, "about 1 h 47 min");
  EXPECT_EQ(view.restTime, "about 1 h 47 min");
  // Fast exchange at 38400 baud takes a fraction of it.
  engine.setFastExchange(FastExchangeSettings{});
  // Fast exchange with default settings must average under 100 ms per probe.
  EXPECT_LT(engine.duration().totalMs(), 9180 * 100);
}

}  // namespace
