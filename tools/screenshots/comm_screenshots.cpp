#include "comm/fixed_ports.h"
#include "comm/ui/Form_comset.h"
#include "comm/ui/Form_serialports.h"
#include "screenshots.h"

namespace {

// Two USB adapters, the second held by another program; COM1 is mapped to the first by its
// stable name, COM2 left at its default, which this machine does not have.
FixedSerialAdapters& TwoAdapters() {
  static FixedSerialAdapters adapters({
      {.device = "/dev/ttyUSB0",
       .stableName = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3X9Q-if00-port0",
       .description = "FT232R USB UART",
       .manufacturer = "FTDI",
       .serialNumber = "A10K3X9Q",
       .vendorId = 0x0403,
       .productId = 0x6001},
      {.device = "/dev/ttyUSB1",
       .stableName = "/dev/serial/by-id/usb-Silicon_Labs_CP2102_USB_to_UART_0001-if00-port0",
       .description = "CP2102 USB to UART Bridge Controller",
       .manufacturer = "Silicon Labs",
       .serialNumber = "0001",
       .vendorId = 0x10C4,
       .productId = 0xEA60,
       .busy = true},
  });
  return adapters;
}

MemoryPortMapStore& SavedMapping() {
  static MemoryPortMapStore store = [] {
    MemoryPortMapStore saved;
    saved.devices[1] = TwoAdapters().list[0].stableName;
    return saved;
  }();
  return store;
}

// COM1 to a device server with COM port control, COM2 to a Modbus TCP gateway.
MemoryPortMapStore& NetworkMapping() {
  static MemoryPortMapStore store = [] {
    MemoryPortMapStore saved;
    saved.devices[1] = "rfc2217://10.0.0.5:4001";
    saved.devices[2] = "modbus-tcp://10.0.0.7";
    return saved;
  }();
  return store;
}

std::string NoVariables(const std::string&) { return {}; }

// The dialog as a new window's setting button opens it, and for a family G window on COM2.
const ScreenshotCases kCommShots({
    {"",
     [](ScreenshotStage& stage) -> Shot {
       auto* dialog = new TForm_ComSet(stage.languageIndex(), SavedMapping(), TwoAdapters(),
                                       nullptr, NoVariables);
       dialog->preselect("K-Type,COM1,9600,7,N,2 ASCII");
       return {dialog};
     }},
    {"SeriesG",
     [](ScreenshotStage& stage) -> Shot {
       auto* dialog = new TForm_ComSet(stage.languageIndex(), SavedMapping(), TwoAdapters(),
                                       nullptr, NoVariables);
       dialog->preselect("G-Type,COM2,2400,8,O,1 RTU");
       return {dialog};
     }},
    {"Network",
     [](ScreenshotStage& stage) -> Shot {
       auto* dialog = new TForm_ComSet(stage.languageIndex(), NetworkMapping(), TwoAdapters(),
                                       nullptr, NoVariables);
       dialog->preselect("K-Type,COM1,9600,7,N,2 ASCII");
       return {dialog};
     }},
});

const ScreenshotCases kSerialPortsShots({
    {"",
     [](ScreenshotStage& stage) -> Shot {
       return {new TForm_SerialPorts(stage.languageIndex(), SavedMapping(), TwoAdapters(), nullptr,
                                     NoVariables)};
     }},
    {"NoAdapter",
     [](ScreenshotStage& stage) -> Shot {
       // Nothing plugged in, COM1 still mapped to the adapter that was.
       static FixedSerialAdapters none;
       return {new TForm_SerialPorts(stage.languageIndex(), SavedMapping(), none, nullptr,
                                     NoVariables)};
     }},
    {"Network",
     [](ScreenshotStage& stage) -> Shot {
       return {new TForm_SerialPorts(stage.languageIndex(), NetworkMapping(), TwoAdapters(),
                                     nullptr, NoVariables)};
     }},
});

}  // namespace
