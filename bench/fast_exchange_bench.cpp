// Fast exchange against drivesim paced at the wire speed of 9600 baud (19200 for the
// auto-detection) over a pseudo-terminal, in real time:
//   - a family K load of every parameter, ASCII 7,N,2;
//   - a family W load of all groups (157 parameters), ASCII 7,N,2, with block reads and without,
//     and in the tick pacing for comparison (by default measured over the first groups and scaled
//     to 157 parameters; --design-all runs it whole, about 94 s);
//   - a comparison of that list with the drive, and a write of 5 differences of the 157 (the
//     read, the 5 writes and their read-back);
//   - the write of that list back;
//   - an auto-detection of family W at 19200 7,N,2, address 7, baud and protocol ticked (24
//     probes), in fast exchange and in the tick pacing.
// For each: the time, the pure wire time of the bytes sent and received (10 bits a character),
// their ratio, and the CPU time of this process as a share of one core.
//
//   fast_exchange_bench [--design-all]

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "autodetect/ui/Form_autodetect.h"
#include "comm/qt/paced_timer.h"
#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "e2e/support/drivesim_process.h"
#include "params/parameter_manager.h"
#include "process_usage.h"
#include "quiet_manager_view.h"
#include "support/fake_fast_exchange_store.h"

namespace {

// The program's serial port, counting the requests and the characters each way.
class CountingPort : public SerialPort {
 public:
  CountingPort() {
    inner_.setReceiveHandler([this](const Bytes& bytes) {
      received += static_cast<long>(bytes.size());
      deliver(bytes);
    });
  }
  bool open() override {
    inner_.settings() = settings();
    return inner_.open();
  }
  void close() override { inner_.close(); }
  bool isOpen() const override { return inner_.isOpen(); }
  bool write(const Bytes& bytes) override {
    ++requests;
    sent += static_cast<long>(bytes.size());
    return inner_.write(bytes);
  }
  void discardInput() override { inner_.discardInput(); }

  int requests = 0;
  long sent = 0;
  long received = 0;

 private:
  QtSerialPort inner_;
};

struct Measured {
  double seconds = 0;
  double cpuSeconds = 0;
  int requests = 0;
  int failures = 0;
  long characters = 0;
};

void Report(const char* name, const Measured& m, int baud, double scale = 1) {
  const double wire = m.characters * 10.0 / baud;
  std::printf("%-40s %8d %7d %9.2f s %9.2f s %7.2f %8.2f%%\n", name, m.requests, m.failures,
              m.seconds * scale, wire * scale, m.seconds / wire, 100.0 * m.cpuSeconds / m.seconds);
  std::fflush(stdout);
}

void Heading(const char* what) {
  std::printf("%-40s %8s %7s %11s %11s %7s %9s\n", what, "requests", "failed", "time", "wire time",
              "ratio", "CPU/core");
  std::fflush(stdout);  // before drivesim is forked
}

// A drive of the family in ASCII at wire speed on COM1, and a parameter manager on a counting
// port that talks to it.
struct WireSpeedManager {
  explicit WireSpeedManager(Family family)
      : sim({"--family", std::string(1, LetterOf(family)), "--mode", "ascii", "--wire-speed"}) {
    if (!sim.started()) {
      std::fprintf(stderr, "drivesim did not start\n");
      std::exit(1);
    }
    setenv("TAVREL_COM1", sim.link().c_str(), 1);
    manager.setCommunication(family, ModbusMode::Ascii);
  }

  DrivesimProcess sim;
  Program program;
  CountingPort port;
  QuietManagerView view;
  ParameterManager manager{program, port, view};
  // One timer and one clock for every run, as a window keeps them: the engine's clock never runs
  // back, so a timer made afresh for a run would hold it until the new clock caught up.
  QTimer timer;
  PacedTimer pacer{timer, port, [this] { return manager.nextDeadline(); }};
};

// Runs an operation on the real line as the window and tavrel-cli do: the tick pacing on its
// 100 ms timer, fast exchange woken by arrivals and deadlines (PacedTimer).
Measured Run(WireSpeedManager& rig, const std::function<void()>& start) {
  ParameterManager& manager = rig.manager;
  CountingPort& port = rig.port;
  const int requests = port.requests;
  const long characters = port.sent + port.received;
  const int failures = rig.view.failures;
  const bool fast = manager.fastExchange();
  QElapsedTimer wall;
  rig.pacer.setFast(fast);
  const QMetaObject::Connection ticking = QObject::connect(&rig.timer, &QTimer::timeout, [&] {
    if (fast) {
      manager.advance(rig.pacer.nowMs());
      rig.pacer.rearm();
    } else {
      manager.tick();
    }
    // A write of the differences is three operations one after another.
    if (!manager.operationRunning() && !manager.awaitingAnswer() && !manager.followUpDue()) {
      QCoreApplication::quit();
    }
  });
  const double cpuBefore = CpuSeconds();
  wall.start();
  start();
  rig.timer.start();
  QCoreApplication::exec();
  rig.timer.stop();
  QObject::disconnect(ticking);
  Measured m;
  m.seconds = wall.elapsed() / 1000.0;
  m.cpuSeconds = CpuSeconds() - cpuBefore;
  m.requests = port.requests - requests;
  m.characters = port.sent + port.received - characters;
  m.failures = rig.view.failures - failures;
  return m;
}

void MeasureParameterManager(bool designAll) {
  WireSpeedManager rig(Family::W);
  ParameterManager& manager = rig.manager;
  const auto loadAll = [&manager] {
    manager.list().replaceAll({});
    manager.AllGroups = true;
    manager.startLoadParameters();
  };

  Heading("W at 9600 7,N,2, wire-speed drive");
  manager.setFastExchange(FastExchangeSettings{});
  Report("fast load, all groups, block reads", Run(rig, loadAll), 9600);
  Report("fast compare with the drive, 157 lines",
         Run(rig, [&manager] { manager.startCompareWithDrive(); }), 9600);
  // Five lines a step from the drive's value (within its range), then only those written.
  for (std::size_t at = 3; at < 3 + 5 * 30; at += 30) {
    std::string line = manager.list().list().at(at).text;
    const std::size_t c = line.rfind('C') + 1;
    const int value = std::stoi(line.substr(c, 5));
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", value > 0 ? value - 1 : value + 1);
    line.replace(c, 5, digits);
    manager.list().replaceEntry(at, line);
  }
  Report("fast write of 5 differences of 157",
         Run(rig, [&manager] { manager.startWriteDifferences(false); }), 9600);
  manager.BlockReads = false;
  Report("fast load, all groups, one by one", Run(rig, loadAll), 9600);
  Report("fast write of the 157 lines back", Run(rig, [&manager] { manager.startWrite(false); }),
         9600);

  manager.setFastExchange(std::nullopt);
  if (designAll) {
    Report("tick pacing load, all groups", Run(rig, loadAll), 9600);
  } else {
    // Groups 0 and 1 (32 parameters), scaled to the 157 of all groups.
    const Measured part = Run(rig, [&manager] {
      manager.list().replaceAll({});
      manager.AllGroups = false;
      manager.GroupTicked.fill(false);
      manager.GroupTicked[0] = manager.GroupTicked[1] = true;
      manager.startLoadParameters();
    });
    Report("tick pacing load, 32 of 157 scaled", part, 9600, 157.0 / part.requests);
  }
}

// Family K (four registers a parameter, no block reads): what tavrel-cli params load --fast does,
// a request at a time, each woken by its answer.
void MeasureFamilyK() {
  WireSpeedManager rig(Family::K);
  ParameterManager& manager = rig.manager;
  manager.setFastExchange(FastExchangeSettings{});
  Heading("K at 9600 7,N,2, wire-speed drive");
  Report("fast load, every parameter",
         Run(rig,
             [&manager] {
               manager.list().replaceAll({});
               manager.startLoadParameters();
             }),
         9600);
}

void MeasureAutoDetection(bool fast) {
  DrivesimProcess sim(
      {"--family", "W", "--baud", "19200", "--address", "7", "--strict-line", "--wire-speed"});
  if (!sim.started()) {
    std::fprintf(stderr, "drivesim did not start\n");
    std::exit(1);
  }
  setenv("TAVREL_COM1", sim.link().c_str(), 1);
  Program program;
  FakeFastExchangeStore store;
  store.chosen = fast;
  auto port = std::make_unique<CountingPort>();
  CountingPort& counted = *port;
  TForm_AutoDetect window(program, std::move(port));
  window.useFastExchangeStore(store);
  window.findChild<QComboBox*>("ComboBox_SetType")->setCurrentIndex(2);  // Series W
  window.findChild<QCheckBox*>("CheckBox_Baud")->click();
  window.findChild<QCheckBox*>("CheckBox_Pro")->click();
  window.setNumberAsker([](const NumberQuestion&) { return std::optional(7); });
  window.Edit_SlaveAdrClick();
  window.show();

  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  window.BitBtn_StartClick();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!window.engine().isRunning() || wall.elapsed() > 60000) QCoreApplication::quit();
  });
  poll.start(5);
  QCoreApplication::exec();
  Measured m;
  m.seconds = wall.elapsed() / 1000.0;
  m.cpuSeconds = CpuSeconds() - cpuBefore;
  m.requests = counted.requests;
  m.characters = counted.sent + counted.received;
  const bool found =
      window.engine().resultCount() == 1 &&
      window.findChild<QPlainTextEdit*>("Memo_Result")->toPlainText().contains("Baudrate=19200");
  m.failures = found ? 0 : 1;
  Report(fast ? "fast, baud and protocol ticked" : "tick pacing, baud and protocol ticked", m,
         19200);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool designAll = argc > 1 && std::strcmp(argv[1], "--design-all") == 0;
  std::fflush(stdout);  // before drivesim is forked
  MeasureParameterManager(designAll);
  MeasureFamilyK();
  Heading("auto-detection W, 19200 7,N,2, address 7");
  MeasureAutoDetection(true);
  MeasureAutoDetection(false);
  std::printf("peak memory: %ld kB\n", PeakKilobytes());
  return 0;
}
