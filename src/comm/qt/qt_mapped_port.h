#pragma once

#include <QObject>
#include <QString>

#include "comm/qt/qt_network_port.h"
#include "comm/qt/qt_serial_port.h"
#include "comm/serial_port.h"

// The program's port. At every opening the port map says where COM1 or COM2 leads (or the
// command line's --port names it): a device opens as QtSerialPort, a network address as
// QtNetworkPort, with this port's settings. A mapping that names the network but is not a valid
// address does not open, and says why.
class QtMappedPort : public QObject, public SerialPort {
  Q_OBJECT

 public:
  // The port's reasons are in the language given.
  explicit QtMappedPort(int languageIndex = 0, QObject* parent = nullptr);
  ~QtMappedPort() override;

  bool open() override;
  std::string openFailure() const override;
  std::string lineLost() const override { return current_->lineLost(); }
  bool lineUnreachable() const override {
    return addressFailure_.empty() && current_->lineUnreachable();
  }
  void close() override { current_->close(); }
  bool isOpen() const override { return current_->isOpen(); }
  bool write(const Bytes& bytes) override { return current_->write(bytes); }
  void discardInput() override { current_->discardInput(); }
  // While closed: what carries the frames where the port leads now.
  Carrier carrier() const override;
  std::string leadsTo() const override { return target(); }
  bool keepsOwnLine() const override { return current_->keepsOwnLine(); }

  // A device or network address named directly (the command line's --port) instead of the COM
  // number's mapping; empty returns to the mapping.
  void setDevice(const QString& device) { device_ = device; }

 private:
  // Where the port leads now: --port, else the COM number's mapping.
  std::string target() const;

  QtSerialPort devicePort_;
  QtNetworkPort networkPort_;
  SerialPort* current_ = &devicePort_;
  QString device_;
  std::string addressFailure_;
  int languageIndex_;
};
