#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comm/serial_adapters.h"

// Where the program's ports COM1 and COM2 lead on this machine. The environment variable
// (TAVREL_COM1, TAVREL_COM2) wins while it is set, for scripts and tests; then the mapping the
// user saved; then the machine's first two serial ports.

// The user's saved mapping: the toolkit's settings store in the program, a fake in tests.
class PortMapStore {
 public:
  virtual ~PortMapStore() = default;
  // The saved device of a COM number; empty when none is saved.
  virtual std::string saved(int comNumber) const = 0;
  // Saves a device for a COM number; an empty device forgets the mapping. False when the store
  // could not be written.
  virtual bool save(int comNumber, const std::string& device) = 0;
  // Why the store cannot be used, naming its file (a FIFO there would hang the program);
  // empty when it can. A store that cannot be used saves nothing and has nothing saved.
  virtual std::string problem() const { return {}; }
};

enum class MappingSource { Variable, Saved, Default };

struct PortMapping {
  int comNumber = 1;
  std::string device;
  MappingSource source = MappingSource::Default;

  bool operator==(const PortMapping&) const = default;
};

// Reads an environment variable; empty when it is not set (or set to nothing).
using VariableReader = std::function<std::string(const std::string& name)>;
std::string ProcessVariable(const std::string& name);

std::string ComName(int comNumber);                   // COM1
std::string VariableNameOf(int comNumber);            // TAVREL_COM1
std::string DefaultDeviceOf(int comNumber);           // /dev/ttyS0
const char* SourceName(MappingSource source);         // variable, saved, default
std::string UsbIdText(const SerialAdapter& adapter);  // 0403:6001; empty without both ids

PortMapping MapPort(int comNumber, const PortMapStore& store,
                    const VariableReader& variables = ProcessVariable);

// What a mapping keeps for a chosen or typed device: the stable name of the adapter it names,
// where that adapter has one, so that the mapping survives another USB socket.
std::string MappingNameFor(const std::string& device, const std::vector<SerialAdapter>& adapters);

// Saves the user's choice for a COM number; the default device (or an empty text) forgets the
// saved mapping, so that the port follows the default again. False when the store could not be
// written.
bool SaveMapping(PortMapStore& store, int comNumber, const std::string& device,
                 const std::vector<SerialAdapter>& adapters);

// What a mapping leads to now.
struct MappedDevice {
  bool present = false;                  // something is there
  bool serial = false;                   // and it can be a serial line (a character device)
  std::optional<SerialAdapter> adapter;  // the enumeration's entry for it, when it lists it
};
MappedDevice LocateMapping(const std::string& device, const std::vector<SerialAdapter>& adapters,
                           SerialAdapterEnumerator& enumerator);

// The COM numbers whose mappings lead to an adapter.
std::vector<int> ComsMappedTo(const SerialAdapter& adapter,
                              const std::vector<PortMapping>& mappings,
                              SerialAdapterEnumerator& enumerator);
