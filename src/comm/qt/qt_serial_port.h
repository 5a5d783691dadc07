#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>

#include "comm/serial_port.h"

// The program's serial port on QSerialPort. COM1 and COM2 lead to the devices that the port map
// names (comm/port_map.h: the variable TAVREL_COM1 or TAVREL_COM2, else the user's saved mapping,
// else /dev/ttyS0 and /dev/ttyS1), looked up at every opening. Besides QSerialPort's own lock
// file the device is held with an exclusive flock, so a second open fails in this program and in
// any other copy of it, root or not.
class QtSerialPort : public QObject, public SerialPort {
  Q_OBJECT

 public:
  explicit QtSerialPort(QObject* parent = nullptr);
  ~QtSerialPort() override;

  bool open() override;
  std::string openFailure() const override { return openFailure_; }
  std::string lineLost() const override { return lineLost_; }
  void close() override;
  bool isOpen() const override;
  bool write(const Bytes& bytes) override;
  void discardInput() override;

  // The device that a COM number leads to on this machine, by the user's port map. A relative
  // path is taken from the working directory (QSerialPort alone would look for it under /dev).
  static QString DeviceOfCom(int comNumber);
  // A device named directly (the command line's --port) instead of the COM number's; empty
  // returns to the COM mapping. A relative path is taken from the working directory.
  void setDevice(const QString& device) { device_ = device; }

  // How often a device error closed the port (an unplugged adapter, a vanished pseudo-terminal).
  int errorClosures() const { return errorClosures_; }

 private:
  void applySettings();
  void readAvailable();
  void handleError(QSerialPort::SerialPortError error);

  QSerialPort port_;
  int errorClosures_ = 0;
  QString device_;
  std::string openFailure_;
  std::string lineLost_;
  QString openedDevice_;
  QString openedName_;  // the device as messages name it: "COM1 (/dev/ttyUSB0)" or the --port path
};
