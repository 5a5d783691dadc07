#include "cli/ports_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_options.h"
#include "comm/fixed_ports.h"
#include "comm/sample_adapters.h"

namespace {

// kFtdi appears twice: as an adapter in the list, and through its stableName as COM1's saved
// device. That is how the report links the mapping to the adapter.
const SerialAdapter kFtdi = kFtdiAdapter;
// This adapter has no stable name and its description holds quotes, so the JSON case shows
// escaping and null fields.
const SerialAdapter kBusy = {
    .device = "/dev/ttyACM0", .description = "CDC \"serial\"", .busy = true};

struct PortsRig {
  // The busy adapter comes first in the list, and the expected text keeps that order.
  FixedSerialAdapters adapters{{kBusy, kFtdi}};
  MemoryPortMapStore store;
  std::string variable;  // TAVREL_COM2

  std::string run(PortsOptions::Format format) {
    std::ostringstream out;
    // Only the one variable name gets an answer; every other name reads as empty, so only COM2 can
    // come from a variable.
    const VariableReader variables = [this](const std::string& name) {
      return name == "TAVREL_COM2" ? variable : std::string();
    };
    // Every run must return 0, even when no adapter is present or a mapping is invalid.
    EXPECT_EQ(RunPorts({format}, store, adapters, out, variables), 0);
    return out.str();
  }
};

TEST(PortsCommand, ListsTheMappingsWithTheirSourcesAndTheAdapters) {
  PortsRig rig;
  // Index 1 of devices is reported as COM1.
  rig.store.devices[1] = kFtdi.stableName;
  rig.variable = "/tmp/tavrel-com2";
  // The link makes the variable's path resolve to an existing device, so COM2 reads as present.
  rig.adapters.links["/tmp/tavrel-com2"] = "/dev/pts/4";
  EXPECT_EQ(rig.run(PortsOptions::Format::Text),
            "COM1  /dev/serial/by-id/usb-FTDI_FT232R_A10K3X9Q-if00-port0  (saved)  present at "
            "/dev/ttyUSB0, FT232R USB UART\n"
            "COM2  /tmp/tavrel-com2  (variable)  present\n"
            "\n"
            "Serial adapters:\n"
            "  /dev/ttyACM0  CDC \"serial\"  busy\n"
            "  /dev/ttyUSB0  FT232R USB UART  FTDI  A10K3X9Q  0403:6001  = COM1\n"
            "    /dev/serial/by-id/usb-FTDI_FT232R_A10K3X9Q-if00-port0\n");

  rig.variable.clear();  // COM2 falls back to its default, which is not there
  // With the list emptied, COM1's saved device is no longer present and its adapter becomes null.
  rig.adapters.list = {};
  EXPECT_EQ(
      rig.run(PortsOptions::Format::Json),
      "{\"mappings\":["
      "{\"port\":\"COM1\",\"device\":\"/dev/serial/by-id/usb-FTDI_FT232R_A10K3X9Q-if00-port0\","
      "\"source\":\"saved\",\"present\":false,\"network\":false,\"adapter\":null},"
      "{\"port\":\"COM2\",\"device\":\"/dev/ttyS1\",\"source\":\"default\",\"present\":false,"
      "\"network\":false,\"adapter\":null}],\"adapters\":[]}\n");

  // With the adapters restored, the JSON lists them. Each find checks one adapter's fields: the
  // busy one has null ids and no mapping, and the FTDI one is mapped to COM1.
  rig.adapters.list = {kBusy, kFtdi};
  const std::string json = rig.run(PortsOptions::Format::Json);
  EXPECT_NE(json.find("{\"device\":\"/dev/ttyACM0\",\"stableName\":null,\"description\":\"CDC "
                      "\\\"serial\\\"\",\"manufacturer\":\"\",\"serialNumber\":\"\",\"vendorId\":"
                      "null,\"productId\":null,\"busy\":true,\"mappedTo\":[]}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"vendorId\":\"0403\",\"productId\":\"6001\",\"busy\":false,"
                      "\"mappedTo\":[\"COM1\"]}"),
            std::string::npos)
      << json;
}

TEST(PortsCommand, ShowsNetworkPortsAndWhatIsWrongWithABadOne) {
  PortsRig rig;
  rig.adapters.list = {};
  // A network device is reported as a network port and is not looked up among the adapters.
  rig.store.devices[1] = "rfc2217://10.0.0.5:4001";
  // No port number follows the host, so the text says what is wrong.
  rig.variable = "socket://10.0.0.5";
  EXPECT_EQ(rig.run(PortsOptions::Format::Text),
            "COM1  rfc2217://10.0.0.5:4001  (saved)  network port\n"
            "COM2  socket://10.0.0.5  (variable)  not valid: The network port needs a port number "
            "(HOST:PORT)\n"
            "\n"
            "No serial adapters found.\n");
  EXPECT_NE(rig.run(PortsOptions::Format::Json)
                .find("{\"port\":\"COM1\",\"device\":\"rfc2217://10.0.0.5:4001\",\"source\":"
                      "\"saved\",\"present\":false,\"network\":true,\"adapter\":null}"),
            std::string::npos);
}

// Parsing fails on an unknown format value, on a positional argument, and on an option that
// belongs to another command.
TEST(PortsCommand, ReadsItsFormat) {
  const struct {
    std::vector<std::string> args;
    bool ok;
    PortsOptions::Format format;
  } rows[] = {
      {{"ports"}, true, PortsOptions::Format::Text},
      {{"ports", "--format", "json"}, true, PortsOptions::Format::Json},
      {{"ports", "--format", "text"}, true, PortsOptions::Format::Text},
      {{"ports", "--format", "csv"}, false, {}},
      {{"ports", "COM1"}, false, {}},
      {{"ports", "--port", "/dev/ttyUSB0"}, false, {}},
  };
  for (const auto& row : rows) {
    const ParsedCommandLine parsed = ParseCommandLine(row.args);
    // row.args.back() names the failing row in the message.
    ASSERT_EQ(parsed.command.has_value(), row.ok) << row.args.back();
    if (row.ok) {
      EXPECT_EQ(parsed.command->kind, CliCommand::Kind::Ports);
      EXPECT_EQ(parsed.command->ports.format, row.format);
    }
  }
}

}  // namespace
