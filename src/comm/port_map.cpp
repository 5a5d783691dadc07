/*
 * Decides where a COM number leads and records the user's choice. MapPort tries the TAVREL_COMn
 * variable, then the store's saved device, then /dev/ttyS(n-1). SaveMapping stores an adapter's
 * mapping name, or clears the entry when the choice is the default. LocateMapping and ComsMappedTo
 * check mappings against the current adapter list, resolving each name through the enumerator.
 */
#include "comm/port_map.h"

#include <cstdlib>

#include "core/hex_text.h"

std::string ProcessVariable(const std::string& name) {
  // An unset variable gives an empty text, the same as one set to nothing, so both fall through to
  // the saved mapping.
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::string() : std::string(value);
}

std::string ComName(int comNumber) { return "COM" + std::to_string(comNumber); }

std::string VariableNameOf(int comNumber) { return "TAVREL_COM" + std::to_string(comNumber); }

// COM numbers count from 1 and ttyS devices from 0: COM1 leads to /dev/ttyS0.
std::string DefaultDeviceOf(int comNumber) { return "/dev/ttyS" + std::to_string(comNumber - 1); }

const char* SourceName(MappingSource source) {
  switch (source) {
    case MappingSource::Variable:
      return "variable";
    case MappingSource::Saved:
      return "saved";
    case MappingSource::Default:
      break;
  }
  return "default";
}

std::string UsbIdText(const SerialAdapter& adapter) {
  if (!adapter.vendorId || !adapter.productId) return "";
  // Each id is written in four hex digits: vendor 0x403 and product 0x6001 give "0403:6001".
  return NumberToText(*adapter.vendorId, 16, 4) + ":" + NumberToText(*adapter.productId, 16, 4);
}

PortMapping MapPort(int comNumber, const PortMapStore& store, const VariableReader& variables) {
  if (std::string device = variables(VariableNameOf(comNumber)); !device.empty())
    return {comNumber, device, MappingSource::Variable};
  if (std::string device = store.saved(comNumber); !device.empty())
    return {comNumber, device, MappingSource::Saved};
  return {comNumber, DefaultDeviceOf(comNumber), MappingSource::Default};
}

std::string MappingNameFor(const std::string& device, const std::vector<SerialAdapter>& adapters) {
  for (const SerialAdapter& adapter : adapters) {
    // A device matches by its current path or by the adapter's stable name; the first match wins,
    // and a device no adapter lists is kept as typed.
    if (device == adapter.device || device == adapter.stableName) return adapter.mappingName();
  }
  return device;
}

bool SaveMapping(PortMapStore& store, int comNumber, const std::string& device,
                 const std::vector<SerialAdapter>& adapters) {
  // Clearing the entry rather than saving the default device keeps the port following
  // DefaultDeviceOf.
  const bool useDefault = device.empty() || device == DefaultDeviceOf(comNumber);
  return store.save(comNumber, useDefault ? std::string() : MappingNameFor(device, adapters));
}

MappedDevice LocateMapping(const std::string& device, const std::vector<SerialAdapter>& adapters,
                           SerialAdapterEnumerator& enumerator) {
  // An empty resolution means nothing is there; an adapter match below overrides it.
  const std::string resolved = enumerator.resolve(device);
  MappedDevice found{.present = !resolved.empty(),
                     .serial = !resolved.empty() && enumerator.isCharacterDevice(resolved),
                     .adapter = std::nullopt};
  for (const SerialAdapter& adapter : adapters) {
    if (device == adapter.device || device == adapter.stableName ||
        (!resolved.empty() && resolved == adapter.device)) {
      found.adapter = adapter;
      found.present = true;  // listed now, whatever the link says
      found.serial = true;
      break;
    }
  }
  return found;
}

std::vector<int> ComsMappedTo(const SerialAdapter& adapter,
                              const std::vector<PortMapping>& mappings,
                              SerialAdapterEnumerator& enumerator) {
  std::vector<int> coms;
  for (const PortMapping& mapping : mappings) {
    // Passing a one-adapter list makes LocateMapping's match the test for this adapter alone.
    if (LocateMapping(mapping.device, {adapter}, enumerator).adapter)
      coms.push_back(mapping.comNumber);
  }
  return coms;
}
