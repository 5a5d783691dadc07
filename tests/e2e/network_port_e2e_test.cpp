// Ports that lead to the network, in real time: a status monitor and the auto-detection through
// ser2net in front of drivesim (raw socket and RFC 2217), a server that refuses, and a
// connection that the server drops.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QComboBox>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "autodetect/ui/Form_autodetect.h"
#include "comm/comm_setting.h"
#include "comm/qt/qt_mapped_port.h"
#include "comm/qt/qt_network_port.h"
#include "comm/traffic_pane.h"
#include "comm/ui/Form_datatrm.h"
#include "core/program.h"
#include "e2e/pty_pair.h"
#include "e2e/support/drivesim_process.h"
#include "e2e/support/ser2net_process.h"
#include "monitor/recording_status_view.h"
#include "monitor/status_monitor.h"
#include "support/qt_print.h"
#include "support/recording_sink.h"
#include "support/scripted_asker.h"
#include "support/window_controls.h"

namespace {

void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// A status monitor on the program's port, ticked every 25 ms with its receive events between.
struct PollingMonitor {
  Program program;
  RecordingSink sink;
  QtMappedPort port;
  RecordingStatusView view;
  StatusMonitor monitor{program, port, view};

  explicit PollingMonitor(const std::string& setting) {
    program.setMessageSink(&sink);
    ModbusMode mode{};
    Family family{};
    ApplyCommSettingText(setting, port.settings(), mode, family, [](const std::string&) {});
    monitor.setCommunication(family, mode);
    monitor.MonitorInterval = 1;
    monitor.TimeoutInterval = 20;  // half a second at this pace
  }
  void tick() {
    RunEvents(25);
    monitor.tick();
  }
  template <typename Condition>
  bool tickUntil(Condition done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) tick();
    return done();
  }
  int goodStatusAnswers() const {
    return static_cast<int>(std::count(view.endings.begin(), view.endings.end(), "S "));
  }
};

class NetworkPortE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Ser2netProcess::Path().empty())
      GTEST_SKIP() << "ser2net is not installed (scripts/setup installs it)";
  }
  void TearDown() override { qunsetenv("TAVREL_COM1"); }
};

TEST_F(NetworkPortE2e, StatusMonitorPollsThroughSer2net) {
  const struct {
    const char* name;
    std::vector<std::string> drive;
    bool rfc2217;
    const char* setting;
  } rows[] = {
      // The raw socket leaves the line at ser2net's own 9600,8,N,1: the drive hears any format.
      {"raw socket", {"--family", "K", "--mode", "rtu"}, false, "K-Type,COM1,9600,8,N,2 RTU"},
      {"raw socket, ascii", {"--family", "W"}, false, "W-Type,COM1,9600,7,N,2 ASCII"},
      // Only the COM port control can move the line to 19200 baud and two stop bits.
      {"rfc2217 sets the line",
       {"--family", "K", "--baud", "19200", "--strict-line"},
       true,
       "K-Type,COM1,19200,7,N,2 ASCII"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DrivesimProcess sim(row.drive);
    ASSERT_TRUE(sim.started());
    Ser2netProcess server(sim.link());
    ASSERT_TRUE(server.started());
    const std::string address = row.rfc2217 ? server.rfc2217Address() : server.socketAddress();
    qputenv("TAVREL_COM1", QByteArray::fromStdString(address));

    PollingMonitor rig(row.setting);
    rig.monitor.start();
    EXPECT_TRUE(rig.tickUntil([&] { return rig.goodStatusAnswers() >= 5; })) << rig.view.error;
    EXPECT_TRUE(rig.sink.lines.empty()) << rig.sink.lines.front();
    EXPECT_TRUE(rig.view.monitoring);
    rig.monitor.stop();
    rig.tickUntil([&] { return !rig.program.ExchangeBusy.isSet(); });
  }
}

TEST_F(NetworkPortE2e, AutoDetectionFindsADriveAtABaudThatOnlyRfc2217CanSet) {
  // Family W, 7,N,2 ASCII at 19200 baud, address 7; deaf at every other line setting.
  DrivesimProcess sim({"--family", "W", "--baud", "19200", "--address", "7", "--strict-line"});
  ASSERT_TRUE(sim.started());
  Ser2netProcess server(sim.link());
  ASSERT_TRUE(server.started());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(server.rfc2217Address()));
  Program program;
  TForm_AutoDetect window(program);
  Find<QComboBox>(window, "ComboBox_SetType")->setCurrentIndex(2);  // Series W
  // Every baud at the first format: ser2net keeps the odd-parity flag of an earlier 8,O,1 probe
  // on the terminal after "no parity", which a terminal cannot tell from odd parity.
  Click(window, "CheckBox_Baud");
  ScriptedAsker box;
  box.answer = 7;
  window.setNumberAsker(box.asker());
  window.Edit_SlaveAdrClick();
  window.BitBtn_StartClick();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.engine().isRunning(); }, 40000));
  EXPECT_EQ(TextOf(window, "Memo_Result"),
            "--------------Auto-detect succeed\nBaudrate=19200\nProtocol=(0)7,N,2 ASCII\n"
            "Slave address=7");
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

// A traffic monitor that listens on a network port sees the line's bytes as they arrive at the
// device server, FFh included (doubled by Telnet on the way and undoubled again).
TEST_F(NetworkPortE2e, TheTrafficMonitorListensThroughSer2net) {
  const Bytes spoken = {':', '0', '1', 0xFF, 0x00, 0x7F, '\r', '\n', 0xFF, 0xFF};
  for (bool rfc2217 : {false, true}) {
    SCOPED_TRACE(rfc2217 ? "rfc2217" : "raw socket");
    PtyPair line;
    ASSERT_TRUE(line.isValid());
    Ser2netProcess server(line.slavePath());
    ASSERT_TRUE(server.started());
    // The check that ser2net listens held the terminal a moment; until ser2net has let it go, a
    // client is told "Port's device already in use".
    RunEvents(300);
    const std::string address = rfc2217 ? server.rfc2217Address() : server.socketAddress();
    qputenv("TAVREL_COM1", QByteArray::fromStdString(address));
    Program program;
    TForm_DataTRM monitor(program);
    Click(monitor, "ToolButton_Start");
    Click(monitor, "CheckBox_ComOpen");
    ASSERT_TRUE(monitor.isOwnPortOpen());
    const NetworkAddress where = *ReadNetworkAddress(address).address;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QtNetworkPort::ReportOf(where).state == NetworkLinkState::Connected; }));
    RunEvents(300);  // ser2net opens the terminal once the client is there
    line.write(spoken);
    std::string shown;
    for (std::uint8_t c : spoken) shown += TrafficDisplayForm(static_cast<char>(c));
    EXPECT_TRUE(QTest::qWaitFor([&] {
      std::string text;
      for (const auto& l : monitor.rxPane().lines()) text += l;
      return text == shown;
    })) <<
        [&] {
          std::string text;
          for (const auto& l : monitor.rxPane().lines()) text += l;
          return text;
        }();
    Click(monitor, "CheckBox_ComOpen");
    EXPECT_FALSE(monitor.isOwnPortOpen());
  }
}

// Nothing listens on the port: the connection is refused at once.
TEST(NetworkPortRefused, EndsTheExchangeLikeAnUnpluggedAdapterAndStartTriesAgain) {
  const std::string address = "socket://127.0.0.1:" + std::to_string(Ser2netProcess::FreePort());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(address));
  PollingMonitor rig("K-Type,COM1,9600,7,N,2 ASCII");
  rig.monitor.start();
  rig.tickUntil([&] { return !rig.view.monitoring; });
  for (int i = 0; i < 20; ++i) rig.tick();  // half a second more: nothing else happens

  EXPECT_EQ(rig.view.endings,
            std::vector<std::string>{"S Time out error!! No response from AC Driver!!"});
  // Said once, in the program's words, and not as a busy port: nobody else holds it.
  const std::string reason =
      "COM1: Connection refused: " + address.substr(std::string("socket://").size());
  EXPECT_EQ(rig.sink.lines, std::vector<std::string>{reason});
  EXPECT_FALSE(rig.program.ExchangeBusy.isSet());

  // Start tries again, and stops again in the same way.
  rig.monitor.start();
  EXPECT_TRUE(rig.view.monitoring);
  rig.tickUntil([&] { return !rig.view.monitoring; });
  EXPECT_EQ(rig.sink.lines, (std::vector<std::string>{reason, reason}));
  qunsetenv("TAVREL_COM1");
}

// A server of the test's own that takes connections and echoes what it reads.
struct EchoServer {
  QTcpServer server;
  std::vector<QTcpSocket*> connections;
  EchoServer() {
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server.nextPendingConnection();
      connections.push_back(socket);
      QObject::connect(socket, &QTcpSocket::readyRead,
                       [socket] { socket->write(socket->readAll()); });
    });
  }
  std::string address() const {
    return "socket://127.0.0.1:" + std::to_string(server.serverPort());
  }
};

TEST(NetworkPortDropped, TheDropIsNoticedAndTheNextOpeningConnectsAgain) {
  EchoServer echo;
  ASSERT_TRUE(echo.server.isListening());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(echo.address()));
  QtMappedPort port;
  std::string received;
  port.setReceiveHandler([&](const Bytes& bytes) { received.append(bytes.begin(), bytes.end()); });

  ASSERT_TRUE(port.open());
  ASSERT_TRUE(port.write({'A', 0xFF}));  // written while connecting: sent once connected
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 3000));
  EXPECT_EQ(received, "A\xFF");
  port.close();
  ASSERT_TRUE(port.open());  // the connection stays between exchanges
  ASSERT_TRUE(port.write({'B'}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 3; }, 3000));
  EXPECT_EQ(echo.connections.size(), 1u);

  // The server drops the connection during an exchange: the port closes with the reason.
  echo.connections.front()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !port.isOpen(); }, 3000));
  EXPECT_EQ(port.lineLost(), "COM1: Connection closed by the server");

  // The next exchange connects again.
  ASSERT_TRUE(port.open());
  EXPECT_EQ(port.lineLost(), "");
  ASSERT_TRUE(port.write({'C'}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 4; }, 3000));
  EXPECT_EQ(received.back(), 'C');
  EXPECT_EQ(echo.connections.size(), 2u);
  port.close();
  qunsetenv("TAVREL_COM1");
}

TEST(NetworkPortShared, PortsToOneAddressShareTheConnectionAndTakeTurns) {
  EchoServer echo;
  qputenv("TAVREL_COM1", QByteArray::fromStdString(echo.address()));
  QtMappedPort first, second;
  std::string toFirst, toSecond;
  first.setReceiveHandler([&](const Bytes& b) { toFirst.append(b.begin(), b.end()); });
  second.setReceiveHandler([&](const Bytes& b) { toSecond.append(b.begin(), b.end()); });

  ASSERT_TRUE(first.open());
  EXPECT_FALSE(second.open()) << "held by the first";
  EXPECT_EQ(second.openFailure(), "COM1 (" + echo.address() + "): Device or resource busy");
  first.write({'1'});
  ASSERT_TRUE(QTest::qWaitFor([&] { return toFirst == "1"; }, 3000));
  first.close();
  ASSERT_TRUE(second.open());
  second.write({'2'});
  ASSERT_TRUE(QTest::qWaitFor([&] { return toSecond == "2"; }, 3000));
  second.close();
  EXPECT_EQ(toFirst, "1");
  EXPECT_EQ(echo.connections.size(), 1u);
  qunsetenv("TAVREL_COM1");
}

// A badly written mapping does not open and says why.
TEST(NetworkPortAddress, AMappingThatIsNoAddressDoesNotOpen) {
  qputenv("TAVREL_COM1", "socket://user@127.0.0.1:4001");
  QtMappedPort port;
  EXPECT_FALSE(port.open());
  EXPECT_EQ(port.openFailure(),
            "COM1 (socket://user@127.0.0.1:4001): A network port takes no user name (nothing "
            "before @)");
  qunsetenv("TAVREL_COM1");
}

}  // namespace
