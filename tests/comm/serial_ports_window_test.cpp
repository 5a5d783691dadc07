/*
 * Tests the serial ports window. It lists the adapters found and lets COM1 and COM2 each lead to
 * the default device, an adapter, a typed path or a network address, saying in English (language
 * 0) or Chinese (language 1) what each choice leads to. Each test builds a PortsWindowRig and
 * changes its adapter list, in-memory store or variables around refreshes, typing and saving. OK
 * or save writes the choices to the store by stable name and refuses an invalid address; Cancel
 * writes nothing. The communication format dialog and the main window's Tools menu are checked for
 * how they show and open the same mappings.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTcpServer>
#include <QTest>
#include <QTreeWidget>

#include "app/ui/Form_main.h"
#include "comm/fixed_ports.h"
#include "comm/qt/qt_network_port.h"
#include "comm/sample_adapters.h"
#include "comm/ui/Form_comset.h"
#include "comm/ui/Form_serialports.h"
#include "core/program.h"
#include "support/modal_script.h"
#include "support/window_controls.h"

namespace {

const SerialAdapter kFtdi = kFtdiAdapter;
// Busy and without a stable name, so it is listed under its device and marked as in use.
const SerialAdapter kHeld = {.device = "/dev/ttyACM0", .description = "CDC ACM", .busy = true};

// Collects the text of every column of one top-level row; the row must exist.
QStringList Row(const QTreeWidget* tree, int row) {
  QStringList cells;
  for (int column = 0; column < tree->columnCount(); ++column)
    cells << tree->topLevelItem(row)->text(column);
  return cells;
}

// What the state line says of a device or address typed for a port, in both languages.
struct TypedCase {
  const char* name;
  const char* typed;
  QString english;
  QString chinese;
};

struct PortsWindowRig {
  // The held adapter comes first, so it is row 0 and the USB sample is row 1.
  FixedSerialAdapters adapters{{kHeld, kFtdi}};
  MemoryPortMapStore store;
  std::map<std::string, std::string> variables;

  // The reader captures this, so the rig must outlive the window, and each read sees the variables
  // as they are at that moment.
  VariableReader reader() {
    return [this](const std::string& name) {
      const auto found = variables.find(name);
      return found == variables.end() ? std::string() : found->second;
    };
  }
};

TEST(SerialPortsWindow, ListsTheAdaptersWithTheBusyOneMarkedAndWhereEachPortLeads) {
  PortsWindowRig rig;
  // COM1 is saved under the adapter's stable name, as SaveMapping would save it.
  rig.store.devices[1] = kFtdi.stableName;
  for (int language : {0, 1}) {
    TForm_SerialPorts window(language, rig.store, rig.adapters, nullptr, rig.reader());
    EXPECT_EQ(window.windowTitle(), language == 0 ? "Serial ports" : "通訊埠對應");
    const auto* tree = Find<QTreeWidget>(window, "TreeWidget_Adapters");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // The held adapter has no manufacturer, serial number or ids, so those cells are empty, and
    // its last cell says it is in use in place of a COM.
    EXPECT_EQ(Row(tree, 0),
              (QStringList{"/dev/ttyACM0", "CDC ACM", "", "", "",
                           language == 0 ? "in use by another program" : "被其他程式使用中"}));
    // The ids are shown as four hex digits each, 0x0403 and 0x6001 giving "0403:6001"; the last
    // cell is COM1 because the saved mapping leads to this adapter.
    EXPECT_EQ(Row(tree, 1), (QStringList{"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A10K3X9Q",
                                         "0403:6001", "COM1"}));
    EXPECT_EQ(tree->topLevelItem(1)->toolTip(0), QString::fromStdString(kFtdi.stableName));
    EXPECT_EQ(Find<QComboBox>(window, "ComboBox_COM1")->currentText(),
              QString::fromStdString(kFtdi.stableName));
    // The state line gives the adapter's description, then its current device in parentheses.
    EXPECT_EQ(TextOf(window, "Label_COM1State"), "FT232R USB UART (/dev/ttyUSB0)");
    EXPECT_EQ(Find<QComboBox>(window, "ComboBox_COM2")->currentText(), "/dev/ttyS1");
    // COM2's default /dev/ttyS1 is not among the rig's adapters, so it is not present.
    EXPECT_EQ(TextOf(window, "Label_COM2State"), language == 0 ? "not present" : "不存在");
    EXPECT_EQ(TextOf(window, "Label_COM2"), language == 0 ? "COM&2 device:" : "COM&2 裝置：");
    // Each list offers the default device and the adapters by the names a mapping keeps.
    const auto* com2 = Find<QComboBox>(window, "ComboBox_COM2");
    QStringList offered;
    for (int i = 0; i < com2->count(); ++i) offered << com2->itemText(i);
    // First the port's default, then each adapter by the name a mapping would keep (the held one
    // by its device, having no stable name), then the three bare network schemes.
    EXPECT_EQ(offered,
              (QStringList{"/dev/ttyS1", "/dev/ttyACM0", QString::fromStdString(kFtdi.stableName),
                           "socket://", "rfc2217://", "modbus-tcp://"}));
  }
}

// What a typed device is, and the list without adapters, in both languages; the headings always
// fit their columns.
TEST(SerialPortsWindow, SaysWhatATypedDeviceIsAndWhenThereIsNoAdapter) {
  PortsWindowRig rig;
  rig.adapters.list.clear();
  // /etc/passwd resolves to itself and is marked plain; the pseudo-terminal link resolves
  // elsewhere.
  rig.adapters.links = {{"/etc/passwd", "/etc/passwd"}, {"/tmp/pty-link", "/dev/pts/7"}};
  rig.adapters.plainFiles = {"/etc/passwd"};
  const TypedCase cases[] = {
      {"a plain file", "/etc/passwd", "not a serial device", "不是串列埠裝置"},
      {"a pseudo-terminal", "/tmp/pty-link", "present", "存在"},
      {"nothing", "/dev/ttyUSB7", "not present", "不存在"},
  };
  for (int language : {0, 1}) {
    TForm_SerialPorts window(language, rig.store, rig.adapters, nullptr, rig.reader());
    window.show();
    for (const TypedCase& c : cases) {
      // Typing alone updates the state line; nothing is saved.
      Find<QComboBox>(window, "ComboBox_COM2")->setEditText(c.typed);
      EXPECT_EQ(TextOf(window, "Label_COM2State"), language == 0 ? c.english : c.chinese) << c.name;
    }
    const auto* tree = Find<QTreeWidget>(window, "TreeWidget_Adapters");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0),
              language == 0 ? "No USB serial adapter found" : "找不到USB串列埠裝置");
    // The line for an empty list spans all columns.
    EXPECT_TRUE(tree->topLevelItem(0)->isFirstColumnSpanned());
    window.refresh();  // a refresh with nothing plugged in keeps the line
    EXPECT_EQ(tree->topLevelItemCount(), 1);

    rig.adapters.list = {kHeld, kFtdi};
    window.refresh();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    const QHeaderView* header = tree->header();
    for (int column = 0; column < tree->columnCount(); ++column) {
      const QString heading = tree->headerItem()->text(column);
      // Every heading must fit its column in the header's font, in both languages.
      EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(heading))
          << language << " " << heading.toStdString();
    }
    // Emptied again so the next language starts with no adapter.
    rig.adapters.list.clear();
  }
}

TEST(SerialPortsWindow, FollowsAdaptersAsTheyArePluggedInAndOut) {
  PortsWindowRig rig;
  rig.store.devices[1] = kFtdi.stableName;
  TForm_SerialPorts window(0, rig.store, rig.adapters, nullptr, rig.reader());
  // The refresh timer runs from construction; the tests call refresh directly instead of waiting
  // for it.
  EXPECT_TRUE(Find<QTimer>(window, "Timer_Refresh")->isActive());
  auto* com2 = Find<QComboBox>(window, "ComboBox_COM2");
  com2->setEditText("/dev/ttyACM0");  // typed, not yet saved
  // A typed device is described as soon as it is typed, before any save.
  EXPECT_EQ(TextOf(window, "Label_COM2State"), "CDC ACM (/dev/ttyACM0)");

  rig.adapters.list = {kHeld};  // the FTDI adapter is pulled out
  window.refresh();
  EXPECT_EQ(Find<QTreeWidget>(window, "TreeWidget_Adapters")->topLevelItemCount(), 1);
  EXPECT_EQ(TextOf(window, "Label_COM1State"), "not present");
  // A refresh keeps what the user typed.
  EXPECT_EQ(com2->currentText(), "/dev/ttyACM0");  // what the user typed stays

  SerialAdapter moved = kFtdi;  // and back into another socket
  moved.device = "/dev/ttyUSB1";
  rig.adapters.list = {kHeld, moved};
  window.refresh();
  // COM1 follows the stable name to the adapter's new device.
  EXPECT_EQ(TextOf(window, "Label_COM1State"), "FT232R USB UART (/dev/ttyUSB1)");
  EXPECT_EQ(Row(Find<QTreeWidget>(window, "TreeWidget_Adapters"), 1).last(), "COM1");
}

TEST(SerialPortsWindow, OkSavesTheChoicesByStableNameAndCancelSavesNothing) {
  PortsWindowRig rig;
  {
    TForm_SerialPorts window(0, rig.store, rig.adapters, nullptr, rig.reader());
    Find<QComboBox>(window, "ComboBox_COM1")->setEditText("/dev/ttyUSB0");
    Find<QComboBox>(window, "ComboBox_COM2")->setEditText("/tmp/drive-link");
    Click(window, "BitBtn_Cancel");
    // Cancel leaves the store untouched although both lists were edited.
    EXPECT_TRUE(rig.store.devices.empty());
  }
  {
    TForm_SerialPorts window(0, rig.store, rig.adapters, nullptr, rig.reader());
    Find<QComboBox>(window, "ComboBox_COM1")->setEditText("/dev/ttyUSB0");
    Find<QComboBox>(window, "ComboBox_COM2")->setEditText("/tmp/drive-link");
    Click(window, "BitBtn_OK");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // COM1's device was typed but is saved as the adapter's stable name; the typed path is saved
    // as typed.
    EXPECT_EQ(rig.store.devices,
              (std::map<int, std::string>{{1, kFtdi.stableName}, {2, "/tmp/drive-link"}}));
  }
  {
    // Back to the default forgets the saved mapping.
    TForm_SerialPorts window(0, rig.store, rig.adapters, nullptr, rig.reader());
    // Choosing COM2's default device removes COM2's entry instead of saving /dev/ttyS1.
    Find<QComboBox>(window, "ComboBox_COM2")->setEditText("/dev/ttyS1");
    Click(window, "BitBtn_OK");
    EXPECT_EQ(rig.store.devices, (std::map<int, std::string>{{1, kFtdi.stableName}}));
  }
}

TEST(SerialPortsWindow, SaysWhenTheVariableDecidesAndWhenTheStoreCannotBeWritten) {
  PortsWindowRig rig;
  // With the variable set, the state line says the variable decides, then what it leads to.
  rig.variables["TAVREL_COM1"] = "/dev/ttyACM0";
  TForm_SerialPorts window(1, rig.store, rig.adapters, nullptr, rig.reader());
  EXPECT_EQ(TextOf(window, "Label_COM1State"),
            "環境變數TAVREL_COM1=/dev/ttyACM0已設定，以其為準：CDC ACM (/dev/ttyACM0)");
  // The adapter's last cell joins the COM and the busy mark with a comma.
  EXPECT_EQ(Row(Find<QTreeWidget>(window, "TreeWidget_Adapters"), 0).last(),
            "COM1, 被其他程式使用中");

  // The store now refuses writes; the script reads the message box's text and closes it, so save
  // returns false without blocking on the dialog.
  rig.store.writable = false;
  Find<QComboBox>(window, "ComboBox_COM1")->setEditText("/dev/ttyUSB0");
  QString message;
  ModalScript script({ReadText("qt_msgbox_label", &message), CloseWindow()});
  EXPECT_FALSE(window.save());
  EXPECT_EQ(message, "通訊埠對應無法儲存：設定檔無法寫入。");
}

// A device name from the variable or the port map is shown with its control characters as <1B>,
// in the state lines and in the list's network rows.
TEST(SerialPortsWindow, ControlCharactersOfAMappingAreShownEscaped) {
  PortsWindowRig rig;
  // Control characters are shown as two hex digits in angle brackets: ESC (0x1B) as <1B>, newline
  // as <0A>.
  rig.variables["TAVREL_COM1"] = "/dev/tty\x1b[2J\n";
  rig.store.devices[2] = "socket://\x1b]0;x\x07:4001";
  TForm_SerialPorts window(0, rig.store, rig.adapters, nullptr, rig.reader());
  const QString state = TextOf(window, "Label_COM1State");
  EXPECT_TRUE(state.startsWith("TAVREL_COM1=/dev/tty<1B>[2J<0A>")) << state.toStdString();
  const QTreeWidget* list = Find<QTreeWidget>(window, "TreeWidget_Adapters");
  // The network address is the last row of the list.
  const QString network = Row(list, list->topLevelItemCount() - 1).first();
  EXPECT_EQ(network, "socket://<1B>]0;x<07>:4001");
  for (const QString& text : {state, network}) {
    EXPECT_FALSE(text.contains(QChar(0x1b)) || text.contains('\n')) << text.toStdString();
  }
}

// A network address is typed or picked, said what it is (or why it is no address) in both
// languages, listed after the adapters with the ports that lead there, and saved as typed, only
// in a valid form.
TEST(SerialPortsWindow, NetworkAddressesAreCheckedListedAndSavedAsTyped) {
  const TypedCase cases[] = {
      {"raw socket", "socket://10.0.0.5:4001", "network: serial device server, raw TCP",
       "網路：串列裝置伺服器，原始 TCP"},
      {"RFC 2217", "rfc2217://[::1]:4002",
       "network: serial device server, RFC 2217 (this program sets its line)",
       "網路：串列裝置伺服器，RFC 2217 (由本程式設定其序列線)"},
      {"gateway on its default port", "modbus-tcp://gateway.local",
       "network: Modbus TCP gateway (families K, W, x and J)",
       "網路：Modbus TCP 閘道 (K、W、x、J 系列)"},
      {"no port", "socket://10.0.0.5",
       "not valid: The network port needs a port number (HOST:PORT)",
       "格式錯誤：網路埠需要埠號（主機:埠號）"},
      {"a path", "rfc2217://10.0.0.5:4001/x",
       "not valid: A network port takes no path (nothing after the port number)",
       "格式錯誤：網路埠不可含路徑（埠號之後不可再有文字）"},
      {"a user name", "modbus-tcp://me@10.0.0.5",
       "not valid: A network port takes no user name (nothing before @)",
       "格式錯誤：網路埠不可含使用者名稱（@ 之前的部分）"},
      {"only picked, not completed", "modbus-tcp://", "not valid: The network port names no host",
       "格式錯誤：網路埠未指定主機"},
  };
  PortsWindowRig rig;
  for (int language : {0, 1}) {
    TForm_SerialPorts window(language, rig.store, rig.adapters, nullptr, rig.reader());
    const auto* tree = Find<QTreeWidget>(window, "TreeWidget_Adapters");
    for (const TypedCase& c : cases) {
      SCOPED_TRACE(c.name);
      Find<QComboBox>(window, "ComboBox_COM2")->setEditText(c.typed);
      const QString said = language == 0 ? c.english : c.chinese;
      EXPECT_EQ(TextOf(window, "Label_COM2State"), said);
      // Any typed address, valid or not, gets a row after the two adapters.
      ASSERT_EQ(tree->topLevelItemCount(), 3);  // two adapters, then the address
      EXPECT_EQ(Row(tree, 2), (QStringList{c.typed, said, "", "", "", "COM2"}));

      QString message;
      const bool valid = !said.startsWith(language == 0 ? "not valid" : "格式錯誤");
      if (!valid) {
        ModalScript script({ReadText("qt_msgbox_label", &message), CloseWindow()});
        EXPECT_FALSE(window.save());
        // The message is "COM2: " plus the state text without its prefix: "not valid: " is 11
        // characters, "格式錯誤：" is 5.
        EXPECT_EQ(message, "COM2: " + said.mid(language == 0 ? 11 : 5));
        EXPECT_TRUE(rig.store.devices.empty());
      } else {
        EXPECT_TRUE(window.save());
        EXPECT_EQ(rig.store.devices, (std::map<int, std::string>{{2, c.typed}}));
        // Cleared so each valid case is checked against an empty store.
        rig.store.devices.clear();
      }
    }
    // Both ports to one address: one line names both.
    Find<QComboBox>(window, "ComboBox_COM1")->setEditText("socket://10.0.0.5:4001");
    Find<QComboBox>(window, "ComboBox_COM2")->setEditText("socket://10.0.0.5:4001");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    // Both ports lead to one address, so one row names both.
    EXPECT_EQ(Row(tree, 2).last(), "COM1, COM2");
    Find<QComboBox>(window, "ComboBox_COM1")->setEditText("/dev/ttyS0");
    Find<QComboBox>(window, "ComboBox_COM2")->setEditText("/dev/ttyS1");
    // With both ports back on their defaults, the address row goes away.
    EXPECT_EQ(tree->topLevelItemCount(), 2);
  }
  // A saved address is offered to both ports.
  rig.store.devices[1] = "rfc2217://10.0.0.5:4002";
  TForm_SerialPorts window(0, rig.store, rig.adapters, nullptr, rig.reader());
  const auto* com2 = Find<QComboBox>(window, "ComboBox_COM2");
  // The address saved for COM1 is offered in COM2's list too.
  EXPECT_NE(com2->findText("rfc2217://10.0.0.5:4002"), -1);
}

// Where a network port leads and how the program's connection there stands, in both languages:
// before any exchange, after a refused attempt, and connected.
TEST(SerialPortsWindow, TheCommunicationFormatDialogShowsHowANetworkPortStands) {
  QTcpServer listening;
  ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const std::string refusing = "rfc2217://127.0.0.1:" + std::to_string(closed.serverPort());
  // The closed server's port is freed, so connecting there is refused; the listening one accepts.
  closed.close();
  const std::string accepting = "modbus-tcp://127.0.0.1:" + std::to_string(listening.serverPort());

  // The state under the address; the whole of it, with the kind of server, as the hint.
  const auto shown = [](const std::string& mapped, int language) {
    PortsWindowRig rig;
    rig.store.devices[1] = mapped;
    TForm_ComSet dialog(language, rig.store, rig.adapters, nullptr, rig.reader());
    dialog.preselect("K-Type,COM1,9600,7,N,2 ASCII");
    dialog.show();
    const QString text = TextOf(dialog, "Label_Device");
    const QString hint = Find<QLabel>(dialog, "Label_Device")->toolTip();
    // The label's first line is the address and the rest is the state, so only the text after the
    // first newline is kept.
    return std::pair{text.mid(text.indexOf('\n') + 1).toStdString(), hint.toStdString()};
  };
  const std::string rfc2217 =
      "network: serial device server, RFC 2217 (this program sets its line)";
  EXPECT_EQ(shown(refusing, 0), std::pair(std::string("not connected yet"),
                                          refusing + ", not connected yet\n" + rfc2217));
  // For an invalid address the hint holds just the address.
  EXPECT_EQ(shown("socket://10.0.0.5", 1),
            std::pair(std::string("格式錯誤：網路埠需要埠號（主機:埠號）"),
                      std::string("socket://10.0.0.5")));

  // The ports of the program make their connections as at an exchange.
  for (const std::string& address : {refusing, accepting}) {
    QtNetworkPort port;
    // Opening the port starts its connection; the wait below lasts until the report for the
    // address is Connected or Failed, which the dialog built afterwards shows.
    port.setAddress(*ReadNetworkAddress(address).address, "COM1 (" + address + ")", "COM1");
    ASSERT_TRUE(port.open());
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const auto state = QtNetworkPort::ReportOf(*ReadNetworkAddress(address).address, 0).state;
      return state == NetworkLinkState::Connected || state == NetworkLinkState::Failed;
    }));
    if (address == refusing) {
      // The host and port after the scheme, as the refusal text names them.
      const std::string where = address.substr(std::string("rfc2217://").size());
      EXPECT_EQ(
          shown(address, 0),
          std::pair("not reachable: Connection refused: " + where,
                    address + ", not reachable: Connection refused: " + where + "\n" + rfc2217));
      EXPECT_EQ(shown(address, 1).first, "無法連線：連線被拒絕: " + where);
    } else {
      EXPECT_EQ(
          shown(address, 0),
          std::pair(std::string("connected"),
                    address + ", connected\nnetwork: Modbus TCP gateway (families K, W, x and J)"));
      // The Chinese hint joins the address and state with a full-width comma.
      EXPECT_EQ(shown(address, 1),
                std::pair(std::string("已連線"),
                          address + "，已連線\n網路：Modbus TCP 閘道 (K、W、x、J 系列)"));
    }
  }
}

TEST(SerialPortsWindow, TheCommunicationFormatDialogShowsWhereThePortLeads) {
  PortsWindowRig rig;
  rig.store.devices[1] = kFtdi.stableName;
  TForm_ComSet dialog(0, rig.store, rig.adapters, nullptr, rig.reader());
  dialog.preselect("K-Type,COM1,9600,7,N,2 ASCII");
  dialog.show();
  const QString shown = TextOf(dialog, "Label_Device");
  EXPECT_TRUE(shown.endsWith("\nFT232R USB UART (/dev/ttyUSB0)")) << shown.toStdString();
  EXPECT_EQ(Find<QLabel>(dialog, "Label_Device")->toolTip(),
            QString::fromStdString(kFtdi.stableName));
  // Index 1 leads to /dev/ttyS1, COM2's default, which the rig's adapters do not list.
  Find<QComboBox>(dialog, "ComboBox_comport")->setCurrentIndex(1);
  EXPECT_EQ(TextOf(dialog, "Label_Device"), "/dev/ttyS1\nnot present");
}

TEST(SerialPortsWindow, OpensFromTheEndOfTheToolsMenu) {
  Program program;
  program.LanguageIndex = 1;
  TForm_main main(program);
  PortsWindowRig rig;
  // The main window gets the rig's store and adapters, which the window opened from the menu then
  // lists.
  main.setSerialPorts(rig.store, rig.adapters);
  const QList<QAction*> tools = Find<QMenu>(main, "MenuItem_Tools")->actions();
  ASSERT_FALSE(tools.isEmpty());
  EXPECT_EQ(tools.last()->objectName(), "MenuItem_SerialPorts");
  EXPECT_EQ(tools.last()->text(), "通訊埠對應(&P)...");

  QString firstDevice;
  // The first step checks the modal window and reads its first row, the second closes it; two
  // steps played shows the window opened as a modal.
  ModalScript script(
      {[&](QWidget& modal) {
         EXPECT_EQ(modal.objectName(), "Form_SerialPorts");
         firstDevice = Find<QTreeWidget>(modal, "TreeWidget_Adapters")->topLevelItem(0)->text(0);
       },
       CloseWindow()});
  Trigger(main, "MenuItem_SerialPorts");
  EXPECT_EQ(script.stepsPlayed(), 2);
  // Row 0 is the held adapter, the first in the rig's list.
  EXPECT_EQ(firstDevice, "/dev/ttyACM0");
}

}  // namespace
