#pragma once

#include "comm/serial_adapters.h"

// A USB adapter as the system's enumeration describes one, with its stable name.
inline const SerialAdapter kFtdiAdapter = {
    .device = "/dev/ttyUSB0",
    .stableName = "/dev/serial/by-id/usb-FTDI_FT232R_A10K3X9Q-if00-port0",
    .description = "FT232R USB UART",
    .manufacturer = "FTDI",
    .serialNumber = "A10K3X9Q",
    .vendorId = 0x0403,
    .productId = 0x6001};
