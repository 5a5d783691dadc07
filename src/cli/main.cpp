// tavrel-cli: the status monitor's engine, its commands and the calculator from the shell.
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include "cli/calc_command.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/cli_sessions.h"
#include "cli/detect_session.h"
#include "cli/line_scan_session.h"
#include "cli/params_files.h"
#include "cli/params_line_session.h"
#include "cli/params_session.h"
#include "comm/carrier.h"
#include "comm/qt/paced_timer.h"
#include "comm/qt/qt_mapped_port.h"
#include "comm/qt/qt_port_map_store.h"
#include "core/program_version.h"
#include "params/qt/report_pdf.h"

namespace {

// Signals counted as they come; a session hears each once (a second Ctrl-C may mean more).
volatile std::sig_atomic_t interruptCount = 0;

// The saved port mapping is read by the toolkit, which would wait on a FIFO: a file that is no
// regular file ends the run before anything opens it.
bool PortMapUsable() {
  const std::string problem = UserPortMapStore().problem();
  if (!problem.empty()) std::cerr << "tavrel-cli: " << problem << "\n";
  return problem.empty();
}

void RequestInterrupt(int) { interruptCount = interruptCount + 1; }

// What a session's port is and what it talks to.
struct SessionLine {
  const std::string& device;  // --port, or empty for the COM number's mapping
  Family family;
  int languageIndex;
};

// Runs a session on the event loop as a window runs its engine: the port's receive event
// delivers to the engine, and a 100 ms timer ticks it, until the session has finished. A port
// that leads to a carrier the family cannot go through ends the run at once with status 2.
// A report's PDF needs the toolkit's fonts: a GUI application on the offscreen platform, which
// opens no window and needs no display.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool gui) {
  if (!gui) return std::make_unique<QCoreApplication>(argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(argc, argv);
}

template <typename Session>
int RunOnEventLoop(int argc, char** argv, const SessionLine& line,
                   const std::function<std::unique_ptr<Session>(SerialPort&)>& make,
                   bool gui = false) {
  if (line.device.empty() && !PortMapUsable()) return 2;
  const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv, gui);
  QtMappedPort port(line.languageIndex);
  if (!line.device.empty()) port.setDevice(QString::fromLocal8Bit(line.device.c_str()));
  std::unique_ptr<Session> session = make(port);
  const std::string refusal = CarrierRefusal(port.carrier(), line.family, line.languageIndex);
  if (!refusal.empty()) {
    std::cerr << "tavrel-cli: " << refusal << "\n";
    return 2;
  }

  std::signal(SIGINT, RequestInterrupt);
  std::signal(SIGTERM, RequestInterrupt);
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe shows as a failed write, which ends the run

  // Fast exchange is paced by completion: the session gets the time when characters arrive and at
  // its deadlines, so a request follows the answer before it at once.
  std::sig_atomic_t delivered = 0;
  QTimer timer;
  PacedTimer pacer(timer, port, [&session]() -> std::optional<std::int64_t> {
    if constexpr (requires { session->nextDeadline(); }) return session->nextDeadline();
    return std::nullopt;
  });
  if constexpr (requires { session->fast(); }) pacer.setFast(session->fast());
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (; delivered < interruptCount; ++delivered) session->interrupt();
    if constexpr (requires { session->advance(std::int64_t{0}); }) {
      if (pacer.fast()) {
        session->advance(pacer.nowMs());
        pacer.rearm();
      } else {
        session->tick();
      }
    } else {
      session->tick();
    }
    if (session->finished()) QCoreApplication::quit();
  });
  timer.start();
  QCoreApplication::exec();
  return session->exitStatus();
}

SessionLine LineOf(const LineOptions& line) {
  return {line.device, line.familyCode, line.languageIndex};
}

// A send cannot be interrupted half-way through its one exchange; Ctrl-C ends it as a failure.
class InterruptibleSend : public SendSession {
 public:
  using SendSession::SendSession;
  void interrupt() { interrupted_ = true; }
  bool finished() const { return interrupted_ || SendSession::finished(); }
  int exitStatus() const { return interrupted_ ? 1 : SendSession::exitStatus(); }

 private:
  bool interrupted_ = false;
};

// Where the help for what was typed is: "send --help lists its options".
std::string HelpHint(const std::vector<std::string>& arguments) {
  const auto is = [&arguments](std::size_t i, std::initializer_list<const char*> names) {
    if (arguments.size() <= i) return false;
    for (const char* name : names) {
      if (arguments[i] == name) return true;
    }
    return false;
  };
  if (is(0, {"params"}) && is(1, {"load", "write", "diff", "check", "report", "recover"})) {
    return "params " + arguments[1] + " --help lists its options";
  }
  if (is(0, {"line"}) && is(1, {"scan"})) return "line scan --help lists its options";
  if (is(0, {"monitor", "send", "detect", "line", "calc", "params", "ports"})) {
    return arguments[0] + " --help lists its options";
  }
  return "--help lists the commands";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.command) {
    std::cerr << "tavrel-cli: " << parsed.error << "\n(tavrel-cli " << HelpHint(arguments) << ")\n";
    return 2;
  }
  const CliCommand& command = *parsed.command;
  switch (command.kind) {
    case CliCommand::Kind::Help:
      std::cout << command.helpText;
      return 0;
    case CliCommand::Kind::Version:
      std::cout << "tavrel-cli " << kProgramVersion << "\n";
      return 0;
    case CliCommand::Kind::Calc:
      return RunCalc(command.calc, std::cout, std::cerr);
    case CliCommand::Kind::Ports:
      if (!PortMapUsable()) return 2;
      return RunPorts(command.ports, UserPortMapStore(), SystemSerialAdapters(), std::cout);
    case CliCommand::Kind::Monitor:
      return RunOnEventLoop<MonitorSession>(
          argc, argv, LineOf(command.monitor.line), [&command](SerialPort& port) {
            return std::make_unique<MonitorSession>(command.monitor, port, std::cout, std::cerr);
          });
    case CliCommand::Kind::Send:
      return RunOnEventLoop<InterruptibleSend>(
          argc, argv, LineOf(command.send.line), [&command](SerialPort& port) {
            return std::make_unique<InterruptibleSend>(command.send, port, std::cout, std::cerr);
          });
    case CliCommand::Kind::Params: {
      const ParamsOptions& params = command.params;
      if (params.action == ParamsOptions::Action::Check) {
        return RunParamsCheck(params, std::cout, std::cerr);
      }
      if (params.action == ParamsOptions::Action::Diff && !params.withDrive) {
        return RunParamsFileDiff(params, std::cout, std::cerr);
      }
      const bool report = params.action == ParamsOptions::Action::Report;
      if (report && !params.withDrive) {
        const auto application = MakeApplication(argc, argv, true);
        return RunParamsReport(params, ReportPdfBytes, std::cerr);
      }
      if (!params.drives.empty()) {
        return RunOnEventLoop<ParamsLineSession>(
            argc, argv, LineOf(params.line), [&params](SerialPort& port) {
              auto session =
                  std::make_unique<ParamsLineSession>(params, port, std::cout, std::cerr);
              if (isatty(STDERR_FILENO) != 0) session->showCounterOn(std::cerr);
              return session;
            });
      }
      return RunOnEventLoop<ParamsSession>(
          argc, argv, LineOf(params.line),
          [&params](SerialPort& port) {
            auto session = std::make_unique<ParamsSession>(params, port, std::cout, std::cerr);
            session->setReportPdfMaker(ReportPdfBytes);
            // A terminal shows the progress figures on one rewritten line.
            if (isatty(STDERR_FILENO) != 0) session->showCounterOn(std::cerr);
            return session;
          },
          report);
    }
    case CliCommand::Kind::Line:
      return RunOnEventLoop<LineScanSession>(
          argc, argv, LineOf(command.lineScan.line), [&command](SerialPort& port) {
            auto session =
                std::make_unique<LineScanSession>(command.lineScan, port, std::cout, std::cerr);
            if (isatty(STDERR_FILENO) != 0) session->showCounterOn(std::cerr);
            return session;
          });
    case CliCommand::Kind::Detect:
      return RunOnEventLoop<DetectSession>(
          argc, argv,
          SessionLine{command.detect.device, command.detect.familyCode,
                      command.detect.languageIndex},
          [&command](SerialPort& port) {
            return std::make_unique<DetectSession>(command.detect, port, std::cout, std::cerr);
          });
  }
  return 2;
}
