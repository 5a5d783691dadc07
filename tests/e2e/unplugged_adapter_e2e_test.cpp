// An adapter pulled out while a status monitor polls it, and plugged back: a drivesim terminal
// behind a link that stands for the adapter's stable name, saved as COM1's mapping.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "comm/port_map.h"
#include "comm/qt/qt_port_map_store.h"
#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "e2e/support/drivesim_process.h"
#include "monitor/recording_status_view.h"
#include "monitor/status_monitor.h"
#include "support/recording_sink.h"

namespace {

// The user's settings store of this test process is a folder of its own, named before anything
// reads the store (and made by the test), so the mapping saved here reaches no other test.
const std::string kSettingsFolder = [] {
  const std::string folder = "/tmp/tavrel-settings-" + std::to_string(::getpid());
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  return folder;
}();

void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// The program's port, counting its attempts to open.
class CountingPort : public QtSerialPort {
 public:
  bool open() override {
    ++attempts;
    return QtSerialPort::open();
  }
  int attempts = 0;
};

// A status monitor ticked every 25 ms with its receive events in between.
struct PollingMonitor {
  Program program;
  RecordingSink sink;
  CountingPort port;
  RecordingStatusView view;
  StatusMonitor monitor{program, port, view};

  PollingMonitor() {
    program.setMessageSink(&sink);
    monitor.MonitorInterval = 1;
    monitor.TimeoutInterval = 20;  // half a second at this pace: longer than the drive's delay
  }
  void tick() {
    RunEvents(25);
    monitor.tick();
  }
  // Ticks until `done` holds, at most `limit` ticks; whether it held.
  template <typename Condition>
  bool tickUntil(Condition done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) tick();
    return done();
  }
  int goodStatusAnswers() const {
    return static_cast<int>(std::count(view.endings.begin(), view.endings.end(), "S "));
  }
};

TEST(UnpluggedAdapter, EndsTheExchangeAsATimeOutWithTheReasonAndWorksAgainWhenPluggedBack) {
  const std::filesystem::path byId = std::filesystem::path(kSettingsFolder) / "by-id";
  std::filesystem::create_directories(byId);
  struct RemovedAtTheEnd {
    ~RemovedAtTheEnd() { std::filesystem::remove_all(kSettingsFolder); }
  } removed;
  const std::string stableName = (byId / "usb-Tavrel_Drive_Adapter_0001-if00-port0").string();
  const std::vector<std::string> drive = {"--family", "K", "--late", "150"};

  auto plugged = std::make_unique<DrivesimProcess>(drive);
  ASSERT_TRUE(plugged->started());
  std::filesystem::create_symlink(plugged->link(), stableName);
  ::unsetenv("TAVREL_COM1");
  ASSERT_TRUE(SaveMapping(UserPortMapStore(), 1, stableName, {}));
  ASSERT_EQ(QtSerialPort::DeviceOfCom(1).toStdString(), stableName);

  PollingMonitor rig;
  rig.monitor.start();
  ASSERT_TRUE(rig.tickUntil([&] { return rig.goodStatusAnswers() >= 2; })) << rig.view.error;

  // Pulled out while a request waits for its answer: the terminal and its link are gone.
  const std::size_t sent = rig.view.txHistory.size();
  ASSERT_TRUE(rig.tickUntil([&] { return rig.view.txHistory.size() > sent; }));
  const std::size_t endedBefore = rig.view.endings.size();
  const int attemptsBefore = rig.port.attempts;
  plugged->stop();
  std::filesystem::remove(stableName);
  rig.tickUntil([&] { return !rig.view.monitoring; });
  for (int i = 0; i < 40; ++i) rig.tick();  // a second more: nothing else happens

  const std::vector<std::string> after(rig.view.endings.begin() + endedBefore,
                                       rig.view.endings.end());
  EXPECT_EQ(after, std::vector<std::string>{"S Time out error!! No response from AC Driver!!"});
  EXPECT_EQ(rig.port.errorClosures(), 1);
  EXPECT_EQ(rig.port.attempts - attemptsBefore, 1) << "one attempt to open the missing device";
  EXPECT_FALSE(rig.view.monitoring);
  const std::string device = "COM1 (" + stableName + "): ";
  ASSERT_EQ(rig.sink.lines.size(), 3u);
  EXPECT_EQ(rig.sink.lines[0], device + "No such device");  // why the exchange timed out
  EXPECT_EQ(rig.sink.lines[1], "The Com Port selected is busy, state monitor stopped!");
  EXPECT_EQ(rig.sink.lines[2], device + "No such file or directory");

  // Plugged back: the system makes the same stable name for the adapter's new terminal.
  auto replugged = std::make_unique<DrivesimProcess>(drive);
  ASSERT_TRUE(replugged->started());
  std::filesystem::create_symlink(replugged->link(), stableName);
  const int goodBefore = rig.goodStatusAnswers();
  rig.monitor.start();
  EXPECT_TRUE(rig.tickUntil([&] { return rig.goodStatusAnswers() > goodBefore; }))
      << rig.view.error;
  EXPECT_EQ(rig.view.endings.back(), "S ");
  EXPECT_EQ(rig.sink.lines.size(), 3u);
}

}  // namespace
