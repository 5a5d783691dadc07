#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "comm/port_map.h"
#include "comm/serial_adapters.h"

// tavrel-cli ports: the serial adapters the system has and where COM1 and COM2 lead, with where
// each mapping comes from (variable, saved, default).
struct PortsOptions {
  enum class Format { Text, Json };
  Format format = Format::Text;
};

extern const char kPortsHelp[];

// Writes the listing: the two mappings first, then the adapters. Returns the exit status (0).
int RunPorts(const PortsOptions& options, const PortMapStore& store,
             SerialAdapterEnumerator& enumerator, std::ostream& out,
             const VariableReader& variables = ProcessVariable);
