// The parameter manager against drivesim in real time: a family W load of all groups (157
// requests) and a write of the loaded list back, each timed per request against the scheduler's
// design (the same operation counted in ticks of 100 ms against the drive model in virtual time),
// with the CPU time of this process as a share of one core and its peak memory. "failed" counts
// answers other than success: the simulated drive refuses a write of its read-only identity code.
//
//   params_bench

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/support/drivesim_process.h"
#include "params/parameter_manager.h"
#include "process_usage.h"
#include "quiet_manager_view.h"
#include "sim/drive.h"
#include "support/fake_serial_port.h"

namespace {

// Counts what is written to the port it wraps.
class CountingPort : public SerialPort {
 public:
  explicit CountingPort(SerialPort& inner) : inner_(inner) {
    inner_.setReceiveHandler([this](const Bytes& bytes) { deliver(bytes); });
  }
  bool open() override {
    inner_.settings() = settings();
    return inner_.open();
  }
  void close() override { inner_.close(); }
  bool isOpen() const override { return inner_.isOpen(); }
  bool write(const Bytes& bytes) override {
    ++requests;
    return inner_.write(bytes);
  }
  void discardInput() override { inner_.discardInput(); }

  int requests = 0;

 private:
  SerialPort& inner_;
};

using Start = std::function<void(ParameterManager&)>;

void LoadAllGroups(ParameterManager& manager) {
  manager.AllGroups = true;
  manager.startLoadParameters();
}

void WriteAll(ParameterManager& manager) { manager.startWrite(false); }

struct Measured {
  int requests = 0;
  int ticks = 0;
  double seconds = 0;
  double cpuSeconds = 0;
  int failures = 0;
};

// The operation in virtual time against the drive model, answers arriving before the next tick:
// the ticks the scheduler needs by design.
int DesignTicks(ParameterManager& real, const Start& start) {
  Program program;
  FakeSerialPort port;
  QuietManagerView view;
  ParameterManager manager(program, port, view);
  manager.setCommunication(Family::W, ModbusMode::Ascii);
  manager.list().replaceAll(real.list().list().texts());
  DriveConfig config;
  config.family = Family::W;
  ApplyFamilyDefaults(config);
  Drive drive(config);
  start(manager);
  std::size_t delivered = 0;
  int ticks = 0;
  while (manager.operationRunning() || manager.awaitingAnswer()) {
    manager.tick();
    ++ticks;
    while (delivered < port.written.size()) {
      for (const Reply& reply : drive.receive(port.written[delivered++], ticks * kTickIntervalMs)) {
        port.arrive(reply.bytes);
      }
    }
  }
  return ticks;
}

// The operation on the real line, ticked by a 100 ms timer as the window does.
Measured RunReal(ParameterManager& manager, CountingPort& port, QuietManagerView& view,
                 const Start& start) {
  Measured measured;
  const int requestsBefore = port.requests;
  const int failuresBefore = view.failures;
  QTimer timer;
  timer.setInterval(kTickIntervalMs);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    manager.tick();
    ++measured.ticks;
    if (!manager.operationRunning() && !manager.awaitingAnswer()) QCoreApplication::quit();
  });
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  start(manager);
  timer.start();
  QCoreApplication::exec();
  measured.seconds = wall.elapsed() / 1000.0;
  measured.cpuSeconds = CpuSeconds() - cpuBefore;
  measured.requests = port.requests - requestsBefore;
  measured.failures = view.failures - failuresBefore;
  return measured;
}

void Report(const char* name, const Measured& m, int designTicks) {
  const double perRequest = 1000.0 * m.seconds / m.requests;
  const double design = double{kTickIntervalMs} * designTicks / m.requests;
  std::printf("%-22s %9d %8d %10.1f ms %9.1f ms %+7.2f%% %8.2f%%\n", name, m.requests, m.failures,
              perRequest, design, 100.0 * (perRequest - design) / design,
              100.0 * m.cpuSeconds / m.seconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("%-22s %9s %8s %13s %12s %8s %9s\n", "operation", "requests", "failed", "per request",
              "design", "off by", "CPU/core");
  std::fflush(stdout);  // before drivesim is forked
  DrivesimProcess sim({"--family", "W", "--mode", "ascii"});
  if (!sim.started()) {
    std::fprintf(stderr, "drivesim did not start\n");
    return 1;
  }
  setenv("TAVREL_COM1", sim.link().c_str(), 1);

  Program program;
  QtSerialPort serial;
  CountingPort port(serial);
  QuietManagerView view;
  ParameterManager manager(program, port, view);
  manager.setCommunication(Family::W, ModbusMode::Ascii);

  const int loadDesign = DesignTicks(manager, LoadAllGroups);
  const Measured load = RunReal(manager, port, view, LoadAllGroups);
  Report("load W, all groups", load, loadDesign);

  const int writeDesign = DesignTicks(manager, WriteAll);
  const Measured write = RunReal(manager, port, view, WriteAll);
  Report("write the list back", write, writeDesign);

  std::printf("peak memory: %ld kB\n", PeakKilobytes());
  return 0;
}
