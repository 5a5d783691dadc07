/*
 * Tests how serial settings for the drive families are listed, shown and read back. DriveFamilies
 * gives the dialog's table of families with their baud and protocol lists, and FormatCommSetting
 * turns port settings, mode and family into a caption such as "K-Type,COM1,9600,7,N,2 ASCII".
 * ApplyCommSettingText and PreselectCommSetting read such texts back, ApplyCommSelection applies
 * dialog indices, and SelectFamily changes the family within a selection. SetPortProtocol,
 * SetPortNumber and SetPortBaud each set one part of the port and report rejected input through a
 * PlainMessageBox, which MessageRecorder captures.
 */
#include "comm/comm_setting.h"

#include <gtest/gtest.h>

#include <vector>

#include "comm/families.h"

namespace {

// Records what the plain message box would show.
struct MessageRecorder {
  // Texts are kept in call order, so a test can compare both which messages appeared and their
  // sequence.
  std::vector<std::string> shown;
  PlainMessageBox box() {
    // The lambda captures the recorder by pointer, so the recorder must outlive every call made
    // through the returned box.
    return [this](const std::string& text) { shown.push_back(text); };
  }
};

TEST(DriveFamilies, TableInDialogOrder) {
  struct Row {
    Family family;
    const char* name;
    std::size_t bauds;
    const char* defaultBaud;
    std::size_t protocols;
    const char* firstProtocol;
  };
  // Rows follow the dialog's order, and each row's position is also checked against FamilyIndexOf
  // below.
  const Row rows[] = {
      {Family::K, "Series K", 4, "9600", 9, "(0)7,N,2 ASCII"},
      {Family::G, "Series G", 3, "4800", 1, "(0) 8,O,1 R "},
      {Family::W, "Series W", 4, "9600", 6, "(0)7,N,2 ASCII"},
      {Family::Q, "Series Q", 4, "9600", 6, "(0)7,N,2 ASCII"},
      {Family::X, "Series X", 4, "9600", 6, "(0)7,N,2 ASCII"},
      {Family::x, "Series x (Modbus)", 4, "9600", 6, "(0)7,N,2 ASCII"},
      {Family::J, "Series J", 1, "9600", 1, "(0)7,N,2 ASCII"},
  };
  const auto families = DriveFamilies();
  ASSERT_EQ(families.size(), std::size(rows));
  for (std::size_t i = 0; i < families.size(); ++i) {
    const DriveFamily& f = families[i];
    EXPECT_EQ(f.family, rows[i].family);
    EXPECT_EQ(f.displayName, rows[i].name);
    EXPECT_EQ(f.baudList.size(), rows[i].bauds) << LetterOf(f.family);
    EXPECT_EQ(f.defaultBaud, rows[i].defaultBaud) << LetterOf(f.family);
    EXPECT_EQ(f.protocolList.size(), rows[i].protocols) << LetterOf(f.family);
    EXPECT_EQ(f.protocolList[0], rows[i].firstProtocol) << LetterOf(f.family);
    // The index of a family in the list must equal FamilyIndexOf, since selections store families
    // as indices.
    EXPECT_EQ(FamilyIndexOf(f.family), static_cast<int>(i));
  }
  // X and x are different families with different lists: X has only ASCII entries.
  EXPECT_EQ(DescriptionOf(Family::X).protocolList.data(), kProtocolListX.data());
  // Comparing data() pointers shows that x uses the very array of list W, not merely equal
  // contents, while X has its own list.
  EXPECT_EQ(DescriptionOf(Family::x).protocolList.data(), kProtocolListW.data());
  EXPECT_EQ(kProtocolListK[8], "(8)8,O,1 RTU");
  EXPECT_EQ(kProtocolListW[3], "(3)8,N,2 RTU");
  EXPECT_EQ(kProtocolListX[5], "(5)8,O,1 ASCII");
}

TEST(FormatCommSetting, Texts) {
  PortSettings port;  // a new window: COM1, 9600, 7, N, 2
  EXPECT_EQ(FormatCommSetting(port, ModbusMode::Ascii, Family::K), "K-Type,COM1,9600,7,N,2 ASCII");
  // Brace order is port number, baud, data bits, parity and stop bits, as the expected caption
  // shows: {2, 4800, 8, Odd, 1} gives "COM2,4800,8,O,1".
  port = {2, 4800, 8, ParityKind::Odd, 1};
  EXPECT_EQ(FormatCommSetting(port, ModbusMode::Rtu, Family::G), "G-Type,COM2,4800,8,O,1 RTU");
  port = {1, 19200, 8, ParityKind::Even, 1};
  EXPECT_EQ(FormatCommSetting(port, ModbusMode::Ascii, Family::x), "x-Type,COM1,19200,8,E,1 ASCII");
}

// Setting texts as the environment file or a tool-bar caption brings them, and what they select
// and apply without the dialog being shown.
TEST(ApplyCommSettingText, PreselectionAndApplication) {
  struct Case {
    const char* text;
    Family family;
    const char* expectedCaption;
  };
  const Case cases[] = {
      // No "-Type" tag: family K; baud and port still found, the protocol probe 7,N,2 A is not.
      {"K,COM2,19200,8,N,2,ASCII", Family::K, "K-Type,COM2,19200,7,N,2 ASCII"},
      {"G-Type,COM2,2400,8,O,1 RTU", Family::G, "G-Type,COM2,2400,8,O,1 RTU"},
      {"X-Type,COM1,38400,8,E,1 ASCII", Family::X, "X-Type,COM1,38400,8,E,1 ASCII"},
      {"Q-Type,COM1,4800,7,O,1 ASCII", Family::Q, "Q-Type,COM1,4800,7,O,1 ASCII"},
      // x selects list W, which has RTU entries; X would not.
      {"x-Type,COM2,9600,8,O,1 RTU", Family::x, "x-Type,COM2,9600,8,O,1 RTU"},
      {"X-Type,COM2,9600,8,O,1 RTU", Family::X, "X-Type,COM2,9600,7,N,2 ASCII"},
      {"W-Type,COM1,19200,8,E,1 RTU", Family::W, "W-Type,COM1,19200,8,E,1 RTU"},
      {"J-Type,COM2,4800,8,E,1 RTU", Family::J, "J-Type,COM2,9600,7,N,2 ASCII"},
      {"K-Type,COM1,9600,8,E,1 RTU", Family::K, "K-Type,COM1,9600,8,E,1 RTU"},
      // Nothing found at all: the defaults of family K.
      {"", Family::K, "K-Type,COM1,9600,7,N,2 ASCII"},
  };
  for (const Case& c : cases) {
    // The start state of 1200 baud, 8,E,1 RTU and family G appears in no expected caption, so any
    // part left over from before, instead of taken from the text or from the family defaults,
    // makes the test fail.
    PortSettings port = {2, 1200, 8, ParityKind::Even, 1};
    ModbusMode commMode = ModbusMode::Rtu;
    Family familyCode = Family::G;
    MessageRecorder messages;
    ApplyCommSettingText(c.text, port, commMode, familyCode, messages.box());
    EXPECT_EQ(familyCode, c.family) << c.text;
    EXPECT_EQ(FormatCommSetting(port, commMode, familyCode), c.expectedCaption) << c.text;
    EXPECT_TRUE(messages.shown.empty()) << c.text;  // list entries never draw a message
  }
}

TEST(ApplyCommSettingText, EveryCaptionSurvivesItsOwnRoundTrip) {
  // Every setting the dialog can produce reads back as itself.
  const auto families = DriveFamilies();
  for (int f = 0; f < static_cast<int>(families.size()); ++f) {
    const DriveFamily& family = families[static_cast<std::size_t>(f)];
    // Two port indices, COM1 and COM2; the SelectFamily test shows that COM2 is index 1.
    for (int p = 0; p < 2; ++p) {
      for (int b = 0; b < static_cast<int>(family.baudList.size()); ++b) {
        for (int e = 0; e < static_cast<int>(family.protocolList.size()); ++e) {
          PortSettings port;
          ModbusMode commMode = ModbusMode::Ascii;
          Family familyCode = Family::K;
          // No message box is passed, because every index here comes from the lists themselves.
          ApplyCommSelection({f, p, b, e}, port, commMode, familyCode, nullptr);
          const std::string caption = FormatCommSetting(port, commMode, familyCode);
          // The caption must map back to the same four indices, so each list entry has to give a
          // different caption.
          const CommSelection back = PreselectCommSetting(caption);
          EXPECT_EQ(back.familyIndex, f) << caption;
          EXPECT_EQ(back.portIndex, p) << caption;
          EXPECT_EQ(back.baudIndex, b) << caption;
          EXPECT_EQ(back.protocolIndex, e) << caption;
        }
      }
    }
  }
}

TEST(SelectFamily, ResetsBaudAndProtocolButKeepsThePort) {
  // For family K, 38400 is the fourth of four bauds (index 3), and "8,O,1 RTU" matches
  // kProtocolListK[8].
  CommSelection selection = PreselectCommSetting("K-Type,COM2,38400,8,O,1 RTU");
  EXPECT_EQ(selection.baudIndex, 3);
  EXPECT_EQ(selection.protocolIndex, 8);
  // Moving to G keeps port index 1 but sets the baud to G's default 4800, index 2 of its three,
  // and the protocol to entry 0.
  selection = SelectFamily(selection, FamilyIndexOf(Family::G));
  EXPECT_EQ(selection.portIndex, 1);
  EXPECT_EQ(selection.baudIndex, 2);  // 4800
  EXPECT_EQ(selection.protocolIndex, 0);
  // J has a single baud, so its default 9600 sits at index 0.
  selection = SelectFamily(selection, FamilyIndexOf(Family::J));
  EXPECT_EQ(selection.portIndex, 1);
  EXPECT_EQ(selection.baudIndex, 0);  // 9600, the only entry
}

TEST(SetPortProtocol, DecidesEachItemByTheFirstCharacterFound) {
  struct Case {
    const char* text;
    int dataBits;
    ParityKind parity;
    int stopBits;
    ModbusMode mode;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"7,E,1 ASCII", 7, ParityKind::Even, 1, ModbusMode::Ascii, {}},
      {" 8,O,1 R ", 8, ParityKind::Odd, 1, ModbusMode::Rtu, {}},
      {"8,N,2 RTU", 8, ParityKind::None, 2, ModbusMode::Rtu, {}},
      // Undecidable items stay as they were (5, even, 1, 'A') and say so, in this order.
      {"",
       5,
       ParityKind::Even,
       1,
       ModbusMode::Ascii,
       {"Inaccurate Protocol Byte Size!", "Inaccurate Parity Check!", "Inaccurate Stop Bit!",
        "Inaccurate Mode (RTU/ASCII)!"}},
      {"7 bits",
       7,
       ParityKind::Even,
       1,
       ModbusMode::Ascii,
       {"Inaccurate Parity Check!", "Inaccurate Stop Bit!", "Inaccurate Mode (RTU/ASCII)!"}},
  };
  for (const Case& c : cases) {
    // Starting from 5 data bits, even parity and 1 stop bit, an item the text cannot decide is
    // seen to stay at these values.
    PortSettings port = {1, 9600, 5, ParityKind::Even, 1};
    ModbusMode mode = ModbusMode::Ascii;
    MessageRecorder messages;
    SetPortProtocol(port, mode, c.text, messages.box());
    EXPECT_EQ(port.DataBits, c.dataBits) << c.text;
    EXPECT_EQ(port.Parity, c.parity) << c.text;
    EXPECT_EQ(port.StopBits, c.stopBits) << c.text;
    EXPECT_EQ(mode, c.mode) << c.text;
    // Messages follow the item order: byte size, parity, stop bit, then mode. "7 bits" settles the
    // byte size only, so three messages remain.
    EXPECT_EQ(messages.shown, c.messages) << c.text;
  }
}

TEST(SetPortNumberAndBaud, AcceptOnlyWhatTheListsHold) {
  PortSettings port;
  MessageRecorder messages;
  SetPortNumber(port, "COM2", messages.box());
  EXPECT_EQ(port.ComNumber, 2);
  // COM3 is not in the port list: the number stays 2 and one message is shown.
  SetPortNumber(port, "COM3", messages.box());
  EXPECT_EQ(port.ComNumber, 2);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Items of ComboBox_COM might had changed!"});

  SetPortBaud(port, "19200");
  EXPECT_EQ(port.Baud, 19200);
  // SetPortBaud takes no message box; text that is not a number, or is empty, leaves the baud as
  // it was without any message.
  SetPortBaud(port, "fast");  // not a number: unchanged
  SetPortBaud(port, "");
  EXPECT_EQ(port.Baud, 19200);
}

}  // namespace
