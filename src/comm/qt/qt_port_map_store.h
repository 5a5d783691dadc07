#pragma once

#include <QString>

#include "comm/port_map.h"

// The user's saved port mapping in the toolkit's settings store: an ini file in the user's
// configuration folder (~/.config/tavrel/ports.ini), shared by the program and tavrel-cli. Each
// call reads or writes the file, so a mapping saved by one window or process is seen by the next
// opening everywhere. The store opens the file by itself, and would wait on a FIFO: anything but
// a regular file there is its problem() and never opened.
class QtPortMapStore : public PortMapStore {
 public:
  QtPortMapStore();                          // the user's store
  explicit QtPortMapStore(QString iniFile);  // a store of its own, for tests

  std::string saved(int comNumber) const override;
  bool save(int comNumber, const std::string& device) override;
  std::string problem() const override;

 private:
  QString iniFile_;
};

// The store and the enumeration that the program's ports follow.
PortMapStore& UserPortMapStore();
SerialAdapterEnumerator& SystemSerialAdapters();
