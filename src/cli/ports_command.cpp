/*
 * Lists where the program's two COM ports lead and which serial adapters the system reports, as
 * text or as one JSON object. RunPorts asks the enumerator for the adapters once, maps COM1 and
 * COM2 through the variables and the saved store, and locates each mapping's device among those
 * same adapters. The mappings and their located devices are two vectors kept in step: entry i of
 * one belongs to entry i of the other. Both writers take these lists and ask ComsMappedTo, adapter
 * by adapter, which ports lead to it.
 */
#include "cli/ports_command.h"

#include "cli/escaped_text.h"
#include "comm/line_text.h"
#include "comm/network_address.h"
#include "core/hex_text.h"

// Shown by ParsePorts when --help is given.
const char kPortsHelp[] =
    "usage: tavrel-cli ports [--format text|json]\n"
    "Lists where the program's ports COM1 and COM2 lead and the serial adapters the system has.\n"
    "A port follows the variable TAVREL_COM1 or TAVREL_COM2 while it is set, else the mapping\n"
    "saved in the program's Tools > Serial ports window, else /dev/ttyS0 and /dev/ttyS1; each\n"
    "mapping says which of these it comes from (variable, saved, default) and whether the\n"
    "device is present. Adapters held by another program are marked busy. A port may lead to\n"
    "the network instead: socket://HOST:PORT (a raw TCP port of a serial device server),\n"
    "rfc2217://HOST:PORT (Telnet with COM port control) or modbus-tcp://HOST[:PORT] (a Modbus\n"
    "TCP gateway, port 502 by default).\n"
    "\n"
    "  --format FORMAT    text (default) or json (one object)\n";

namespace {

// Joins the names with commas and no trailing separator: {1, 2} gives ComName(1) + "," +
// ComName(2), and an empty list gives an empty string.
std::string ComList(const std::vector<int>& coms) {
  std::string text;
  for (int com : coms) text += (text.empty() ? "" : ",") + ComName(com);
  return text;
}

// Device names come from variables, the port map and the system: a control character in one is
// shown as <1B>, never sent to the terminal.
void WriteText(const std::vector<PortMapping>& mappings, const std::vector<MappedDevice>& located,
               const std::vector<SerialAdapter>& adapters, SerialAdapterEnumerator& enumerator,
               std::ostream& out) {
  for (std::size_t i = 0; i < mappings.size(); ++i) {
    const PortMapping& mapping = mappings[i];
    out << ComName(mapping.comNumber) << "  " << VisibleLineText(mapping.device) << "  ("
        << SourceName(mapping.source) << ")  ";
    // A network address is not looked up among the adapters; only whether it parses is told, with
    // the English text of the reading's error, and continue skips the presence part.
    if (IsNetworkAddress(mapping.device)) {
      const NetworkAddressReading reading = ReadNetworkAddress(mapping.device);
      out << (reading.address ? "network port" : std::string("not valid: ") + reading.error.en)
          << "\n";
      continue;
    }
    const auto& adapter = located[i].adapter;
    // Absence is tested first, so "not a serial device" only appears for a device that is present.
    out << (!located[i].present ? "not present"
            : located[i].serial ? "present"
                                : "not a serial device");
    // The adapter located may carry another device name than the one the mapping names; that name
    // follows "at".
    if (adapter && adapter->device != mapping.device) {
      out << " at " << VisibleLineText(adapter->device);
    }
    if (adapter && !adapter->description.empty()) out << ", " << adapter->description;
    out << "\n";
  }
  // A blank line parts the two mappings from the adapter list.
  out << "\n";
  if (adapters.empty()) {
    out << "No serial adapters found.\n";
    return;
  }
  out << "Serial adapters:\n";
  for (const SerialAdapter& adapter : adapters) {
    out << "  " << VisibleLineText(adapter.device);
    // Empty fields are skipped, so a missing manufacturer or USB id leaves no extra gap.
    for (const std::string& field :
         {adapter.description, adapter.manufacturer, adapter.serialNumber, UsbIdText(adapter)}) {
      if (!field.empty()) out << "  " << field;
    }
    if (adapter.busy) out << "  busy";
    // The ports leading to this adapter follow "=", joined by ComList.
    const std::vector<int> coms = ComsMappedTo(adapter, mappings, enumerator);
    if (!coms.empty()) out << "  = " << ComList(coms);
    out << "\n";
    // The stable name, when there is one, stands on its own indented line under the adapter.
    if (!adapter.stableName.empty()) out << "    " << VisibleLineText(adapter.stableName) << "\n";
  }
}

// Unlike the text form, names go through JsonString rather than VisibleLineText, and network
// mappings get the same members as the others.
void WriteJson(const std::vector<PortMapping>& mappings, const std::vector<MappedDevice>& located,
               const std::vector<SerialAdapter>& adapters, SerialAdapterEnumerator& enumerator,
               std::ostream& out) {
  // An empty text becomes JSON null rather than "", for the optional members only; description,
  // manufacturer and serial number stay strings even when empty.
  const auto optionalText = [](const std::string& text) {
    return text.empty() ? std::string("null") : JsonString(text);
  };
  out << "{\"mappings\":[";
  for (std::size_t i = 0; i < mappings.size(); ++i) {
    const PortMapping& mapping = mappings[i];
    out << (i ? "," : "") << "{\"port\":" << JsonString(ComName(mapping.comNumber))
        << ",\"device\":" << JsonString(mapping.device)
        << ",\"source\":" << JsonString(SourceName(mapping.source))
        << ",\"present\":" << (located[i].present ? "true" : "false")
        << ",\"network\":" << (IsNetworkAddress(mapping.device) ? "true" : "false")
        << ",\"adapter\":" << optionalText(located[i].adapter ? located[i].adapter->device : "")
        << "}";
  }
  out << "],\"adapters\":[";
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    const SerialAdapter& a = adapters[i];
    // Vendor and product ids are written as four hex digits through NumberToText(…, 16, 4), or
    // null when the adapter has none.
    out << (i ? "," : "") << "{\"device\":" << JsonString(a.device)
        << ",\"stableName\":" << optionalText(a.stableName)
        << ",\"description\":" << JsonString(a.description)
        << ",\"manufacturer\":" << JsonString(a.manufacturer)
        << ",\"serialNumber\":" << JsonString(a.serialNumber)
        << ",\"vendorId\":" << optionalText(a.vendorId ? NumberToText(*a.vendorId, 16, 4) : "")
        << ",\"productId\":" << optionalText(a.productId ? NumberToText(*a.productId, 16, 4) : "")
        << ",\"busy\":" << (a.busy ? "true" : "false") << ",\"mappedTo\":[";
    // mappedTo is always an array, [] when no port leads to the adapter.
    const std::vector<int> coms = ComsMappedTo(a, mappings, enumerator);
    for (std::size_t c = 0; c < coms.size(); ++c)
      out << (c ? "," : "") << JsonString(ComName(coms[c]));
    out << "]}";
  }
  out << "]}\n";
}

}  // namespace

int RunPorts(const PortsOptions& options, const PortMapStore& store,
             SerialAdapterEnumerator& enumerator, std::ostream& out,
             const VariableReader& variables) {
  // Enumerated once, so the lookups and the listing see the same adapters.
  const std::vector<SerialAdapter> adapters = enumerator.adapters();
  std::vector<PortMapping> mappings;
  std::vector<MappedDevice> located;
  // Only COM1 and COM2, in that order; each located entry is pushed right after its mapping so the
  // indices stay aligned.
  for (int com : {1, 2}) {
    mappings.push_back(MapPort(com, store, variables));
    located.push_back(LocateMapping(mappings.back().device, adapters, enumerator));
  }
  if (options.format == PortsOptions::Format::Json) {
    WriteJson(mappings, located, adapters, enumerator, out);
  } else {
    WriteText(mappings, located, adapters, enumerator, out);
  }
  // The status is 0 while out is still good after writing, 1 once the stream is in a failed state.
  return out ? 0 : 1;
}
