// An auto-detection run against drivesim in real time: family W with baud and protocol ticked
// (24 probes) finds a drive that hears only 19200 baud, 7,N,2 and address 7. Reports the time
// between a silent probe and the next against the design's 7 ticks, the CPU time of this process
// as a share of one core, and the results listed.
//
//   autodetect_bench [runs, default 1]

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "autodetect/ui/Form_autodetect.h"
#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/support/drivesim_process.h"
#include "process_usage.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program's serial port, with the moment of every probe and whether anything came back.
class TimedPort : public SerialPort {
 public:
  struct Probe {
    Clock::time_point at;
    bool answered = false;
  };
  explicit TimedPort(std::vector<Probe>& probes) : probes_(probes) {
    inner_.setReceiveHandler([this](const Bytes& bytes) {
      if (!probes_.empty()) probes_.back().answered = true;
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
    probes_.push_back({Clock::now(), false});
    return inner_.write(bytes);
  }
  void discardInput() override { inner_.discardInput(); }

 private:
  QtSerialPort inner_;
  std::vector<Probe>& probes_;
};

struct Result {
  std::size_t probes = 0;
  double meanSilentMs = 0;
  double worstSilentMs = 0;
  double cpuShare = 0;
  double seconds = 0;
  int results = 0;
  QString resultText;
};

Result Run() {
  DrivesimProcess sim({"--family", "W", "--baud", "19200", "--address", "7", "--strict-line"});
  if (!sim.started()) {
    std::fprintf(stderr, "drivesim did not start\n");
    std::exit(1);
  }
  setenv("TAVREL_COM1", sim.link().c_str(), 1);

  Program program;
  std::vector<TimedPort::Probe> probes;
  TForm_AutoDetect window(program, std::make_unique<TimedPort>(probes));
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
  poll.start(50);
  QCoreApplication::exec();

  Result r;
  r.seconds = wall.elapsed() / 1000.0;
  r.cpuShare = (CpuSeconds() - cpuBefore) / r.seconds;
  r.probes = probes.size();
  r.results = window.engine().resultCount();
  r.resultText = window.findChild<QPlainTextEdit*>("Memo_Result")->toPlainText();
  double total = 0;
  int silent = 0;
  for (std::size_t i = 0; i + 1 < probes.size(); ++i) {
    if (probes[i].answered) continue;
    const double ms =
        std::chrono::duration<double, std::milli>(probes[i + 1].at - probes[i].at).count();
    total += ms;
    r.worstSilentMs = std::max(r.worstSilentMs, ms);
    ++silent;
  }
  r.meanSilentMs = silent > 0 ? total / silent : 0;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  constexpr double kDesignMs =
      7.0 * kTickIntervalMs;  // the probe tick, five counting ticks, the time-out
  std::printf("%-30s %7s %12s %10s %8s %11s %9s %8s\n", "auto-detection", "probes", "silent probe",
              "design", "off by", "worst", "CPU/core", "results");
  std::fflush(stdout);  // before drivesim is forked
  bool ok = true;
  for (int run = 0; run < runs; ++run) {
    const Result r = Run();
    std::printf("%-30s %7zu %9.1f ms %7.1f ms %7.2f%% %8.1f ms %8.2f%% %8d\n",
                "W, baud and protocol ticked", r.probes, r.meanSilentMs, kDesignMs,
                100.0 * (r.meanSilentMs - kDesignMs) / kDesignMs, r.worstSilentMs,
                100.0 * r.cpuShare, r.results);
    std::fflush(stdout);
    const bool found = r.results == 1 && r.resultText.contains("Baudrate=19200") &&
                       r.resultText.contains("Protocol=(0)7,N,2 ASCII") &&
                       r.resultText.contains("Slave address=7");
    if (!found) {
      std::printf("expected exactly one result at 19200, (0)7,N,2 ASCII, address 7; got:\n%s\n",
                  qPrintable(r.resultText));
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
