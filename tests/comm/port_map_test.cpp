/*
 * Tests how the device for each COM port is chosen and remembered. An environment variable wins
 * over a mapping saved in a settings file, which wins over the default device, and a saved adapter
 * is kept by its stable name so it is found again in another socket. The tests drive SaveMapping
 * and MapPort through a QtPortMapStore on a temporary file and a FixedSerialAdapters list that
 * they edit between steps, then pass the result to LocateMapping and ComsMappedTo. The store is
 * also checked to report, and never open, a path that is no regular file. A forked child shows how
 * DevicesHeldByOthers sees a file another process holds open.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "comm/fixed_ports.h"
#include "comm/port_map.h"
#include "comm/qt/qt_port_map_store.h"
#include "comm/qt/qt_serial_adapters.h"
#include "comm/sample_adapters.h"
#include "support/special_files.h"

namespace {

// Copies the shared sample, which has a stable name; kOnboard has none, so mapping a port to it
// keeps nothing.
const SerialAdapter kFtdi = kFtdiAdapter;
const SerialAdapter kOnboard = {.device = "/dev/ttyS0", .description = "16550A UART"};

// The lambda captures the map by value, so the reader outlives the argument; an absent name and a
// name set to "" both read as "", which MapPort treats as not set (row "variable set to nothing").
VariableReader Variables(std::map<std::string, std::string> values) {
  return [values](const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  };
}

// The saved mapping lives in the toolkit's settings store, here in a folder of the test's own.
class PortMapTest : public ::testing::Test {
 protected:
  // Removed with the fixture, so each test starts with no saved file.
  QTemporaryDir folder;
  QtPortMapStore store{folder.filePath("ports.ini")};
  // The onboard UART is listed first and the USB sample second.
  FixedSerialAdapters adapters{{kOnboard, kFtdi}};
};

TEST_F(PortMapTest, TheVariableWinsOverTheSavedMappingWhichWinsOverTheDefault) {
  const struct {
    const char* name;
    const char* variable;  // nullptr: not set
    const char* saved;     // nullptr: nothing saved
    std::string device;
    MappingSource source;
  } rows[] = {
      {"neither", nullptr, nullptr, "/dev/ttyS1", MappingSource::Default},
      {"saved only", nullptr, "/dev/ttyUSB0", kFtdi.stableName, MappingSource::Saved},
      {"variable only", "/tmp/tavrel-com2", nullptr, "/tmp/tavrel-com2", MappingSource::Variable},
      {"both", "/tmp/tavrel-com2", "/dev/ttyUSB0", "/tmp/tavrel-com2", MappingSource::Variable},
      {"variable set to nothing", "", "/dev/ttyUSB0", kFtdi.stableName, MappingSource::Saved},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row rewrites COM2's mapping, and an empty choice saves nothing, so no row inherits the
    // previous row's saved state.
    SaveMapping(store, 2, row.saved ? row.saved : "", adapters.adapters());
    std::map<std::string, std::string> variables;
    // Only COM2's variable is ever set, so COM1 must stay on its default in every row.
    if (row.variable) variables["TAVREL_COM2"] = row.variable;
    // Saved rows expect the stable name, not /dev/ttyUSB0, because SaveMapping stores the
    // adapter's stable name in place of its device.
    EXPECT_EQ(MapPort(2, store, Variables(variables)), (PortMapping{2, row.device, row.source}));
    // COM1 follows its own variable and mapping only.
    EXPECT_EQ(MapPort(1, store, Variables(variables)),
              (PortMapping{1, "/dev/ttyS0", MappingSource::Default}));
  }
  // A second store on the same file, as the next start of the program or tavrel-cli sees it.
  SaveMapping(store, 1, "/dev/ttyUSB0", adapters.adapters());
  // A fresh store on the same path reads what the first one wrote; other.ini was never written, so
  // it reads "".
  EXPECT_EQ(QtPortMapStore(folder.filePath("ports.ini")).saved(1), kFtdi.stableName);
  EXPECT_EQ(QtPortMapStore(folder.filePath("other.ini")).saved(1), "");
}

TEST_F(PortMapTest, AStoreThatIsNoRegularFileIsNeverOpened) {
  const struct {
    const char* name;
    // Creates the case's kind of entry at the path and reports success; "nothing" leaves the path
    // absent.
    std::function<bool(const std::string&)> make;
    std::string problem;  // after the path
  } cases[] = {
      {"a regular file", [](const std::string& p) { return bool(std::ofstream(p) << "\n"); }, ""},
      {"nothing", [](const std::string&) { return true; }, ""},
      {"a FIFO", MakeFifo, ": is a FIFO, not a regular file"},
      {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; },
       ": is a folder, not a regular file"},
  };
  for (const auto& c : cases) {
    // A folder of its own for each case, so a FIFO or folder left by one case cannot affect the
    // next.
    QTemporaryDir caseFolder;
    const std::string path = caseFolder.filePath("ports.ini").toStdString();
    ASSERT_TRUE(c.make(path)) << c.name;
    QtPortMapStore caseStore{QString::fromStdString(path)};
    // The sentinel shows that saved() really ran and returned "", rather than never being reached.
    std::string saved = "before";
    bool savedNew = false;
    // A FIFO opened for reading blocks until a writer appears, so the save and read run under
    // FinishesWithoutWaiting with the path, and a store that waits fails the case instead of
    // stalling the run.
    EXPECT_TRUE(FinishesWithoutWaiting(
        [&] {
          savedNew = caseStore.save(1, "/dev/ttyUSB0");
          saved = caseStore.saved(1);
        },
        {path}))
        << c.name << ": the store waited";
    // A regular file or an absent one gives no problem; otherwise the problem is the path followed
    // by the kind, e.g. path + ": is a FIFO, not a regular file".
    EXPECT_EQ(caseStore.problem(), c.problem.empty() ? "" : path + c.problem) << c.name;
    // A usable store saves and reads the value back; an unusable one refuses the save and reads
    // "".
    EXPECT_EQ(savedNew, c.problem.empty()) << c.name;
    EXPECT_EQ(saved, c.problem.empty() ? "/dev/ttyUSB0" : "") << c.name;
  }
}

TEST_F(PortMapTest, AMappingKeepsTheStableNameAndFindsTheAdapterInAnotherSocket) {
  const struct {
    const char* name;
    std::string chosen;
    std::string kept;
  } rows[] = {
      {"adapter by its device", "/dev/ttyUSB0", kFtdi.stableName},
      {"adapter by its stable name", kFtdi.stableName, kFtdi.stableName},
      {"adapter without a stable name", "/dev/ttyS0", ""},  // the default: nothing saved
      {"a typed path", "/tmp/my-link", "/tmp/my-link"},
      {"nothing", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row saves COM1's choice against the current adapter list and checks what the store
    // keeps.
    SaveMapping(store, 1, row.chosen, adapters.adapters());
    EXPECT_EQ(store.saved(1), row.kept);
  }

  SaveMapping(store, 1, "/dev/ttyUSB0", adapters.adapters());
  SerialAdapter moved = kFtdi;  // plugged into another socket, after another adapter
  moved.device = "/dev/ttyUSB1";
  adapters.list = {kOnboard, moved};
  // The mapping's device is the stable name, and LocateMapping resolves it against the current
  // list to the adapter, which is now at /dev/ttyUSB1.
  const PortMapping mapping = MapPort(1, store, Variables({}));
  const MappedDevice located = LocateMapping(mapping.device, adapters.adapters(), adapters);
  EXPECT_TRUE(located.present);
  ASSERT_TRUE(located.adapter);
  EXPECT_EQ(located.adapter->device, "/dev/ttyUSB1");
  // Only COM1 leads to the moved adapter; COM2 stays on its default.
  EXPECT_EQ(ComsMappedTo(moved, {mapping, MapPort(2, store, Variables({}))}, adapters),
            std::vector<int>{1});

  adapters.list = {kOnboard};  // unplugged
  // With the adapter unplugged, its stable name resolves to nothing that is present.
  EXPECT_FALSE(LocateMapping(mapping.device, adapters.adapters(), adapters).present);
  // The link's target exists but is not in the adapter list, so the mapping is present and serial
  // with no adapter.
  adapters.links["/tmp/pty-link"] = "/dev/pts/7";  // there, but not an adapter the system lists
  const MappedDevice pty = LocateMapping("/tmp/pty-link", adapters.adapters(), adapters);
  EXPECT_TRUE(pty.present);
  EXPECT_TRUE(pty.serial);
  EXPECT_FALSE(pty.adapter);
  // The link leads to an existing file listed as plain, so it is present but not serial.
  adapters.links["/tmp/file-link"] = "/etc/passwd";  // there, but a plain file
  adapters.plainFiles.insert("/etc/passwd");
  const MappedDevice file = LocateMapping("/tmp/file-link", adapters.adapters(), adapters);
  EXPECT_TRUE(file.present);
  EXPECT_FALSE(file.serial);
}

// The system's enumeration: links are followed, and a device another process holds is seen as
// held without this process opening it.
TEST(SystemSerialAdapters, FollowsLinksAndSeesDevicesHeldByAnotherProcess) {
  QTemporaryDir folder;
  const std::string device = folder.filePath("device").toStdString();
  const std::string link = folder.filePath("link").toStdString();
  std::ofstream(device) << "x";
  std::filesystem::create_symlink(device, link);
  QtSerialAdapters system(folder.path());
  // resolve follows the link to its target; a path that does not exist resolves to "".
  EXPECT_EQ(system.resolve(link), device);
  EXPECT_EQ(system.resolve(folder.filePath("missing").toStdString()), "");
  EXPECT_FALSE(system.isCharacterDevice(device));  // a plain file
  EXPECT_FALSE(system.isCharacterDevice(folder.path().toStdString()));
  // /dev/null is a character device on the platform, unlike the plain file and the folder above.
  EXPECT_TRUE(system.isCharacterDevice("/dev/null"));

  // No other process has the file open yet.
  EXPECT_TRUE(DevicesHeldByOthers({device}).empty());
  // The pipe makes the parent wait until the child has the file open.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  // The child opens the file, signals through the pipe and pauses until the parent's SIGKILL ends
  // it.
  if (child == 0) {
    FILE* held = std::fopen(device.c_str(), "r");
    ::close(ready[0]);
    ::write(ready[1], "!", 1);
    ::pause();
    std::fclose(held);
    ::_exit(0);
  }
  char signal = 0;
  ::close(ready[1]);
  // Blocks until the child's byte arrives, so the file is surely open before the check.
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);
  // The link resolves to the same file, yet only the device path is reported, and only once.
  EXPECT_EQ(DevicesHeldByOthers({device, link}), std::vector<std::string>{device});
  FILE* own = std::fopen(device.c_str(), "r");  // this process's own openings do not count
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // After the child is reaped, the parent's own open handle is not counted.
  EXPECT_TRUE(DevicesHeldByOthers({device}).empty());
  std::fclose(own);
  ::close(ready[0]);
}

}  // namespace
