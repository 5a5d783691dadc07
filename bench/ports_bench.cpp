// What the port map costs: the serial ports window reads the system's adapters every second
// (the toolkit's enumeration, the stable names and the /proc walk for busy devices), and every
// exchange looks its device up in the user's settings store as it opens the port.
#include <chrono>
#include <filesystem>
#include <iostream>

#include "comm/qt/qt_port_map_store.h"
#include "comm/qt/qt_serial_port.h"

namespace {

template <typename Work>
double MeanMicroseconds(int rounds, Work work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) work();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / rounds;
}

}  // namespace

int main() {
  int processes = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) ++processes;
  }
  std::size_t adapters = 0;
  const double enumeration =
      MeanMicroseconds(50, [&] { adapters = SystemSerialAdapters().adapters().size(); });
  const double lookup = MeanMicroseconds(1000, [] { QtSerialPort::DeviceOfCom(1); });
  std::cout << "adapters() with " << adapters << " adapters and " << processes
            << " processes: " << enumeration / 1000 << " ms each, " << enumeration / 1e6 * 100
            << "% of one core at one refresh a second\n"
            << "DeviceOfCom (settings store read at each opening): " << lookup << " us\n";
  return 0;
}
