/*
 * Decides at each opening whether a SerialPort is backed by a serial device or a network link.
 * Both inner ports hand received bytes to the same handler, and current_ points to the one open()
 * picked last. The calls the header forwards follow current_ from then on.
 */
#include "comm/qt/qt_mapped_port.h"

#include "comm/line_text.h"
#include "comm/port_map.h"
#include "comm/qt/qt_port_map_store.h"

QtMappedPort::QtMappedPort(int languageIndex, QObject* parent)
    : QObject(parent), languageIndex_(languageIndex) {
  networkPort_.setLanguage(languageIndex);
  for (SerialPort* port :
       {static_cast<SerialPort*>(&devicePort_), static_cast<SerialPort*>(&networkPort_)}) {
    port->setReceiveHandler([this](const Bytes& bytes) { deliver(bytes); });
  }
}

QtMappedPort::~QtMappedPort() { close(); }

bool QtMappedPort::open() {
  // While open, the target is not read again, so a changed mapping takes effect only after close.
  if (current_->isOpen()) return true;
  // A stale address failure would otherwise hide the inner port's own reason in openFailure().
  addressFailure_.clear();
  const int com = settings().ComNumber;
  const std::string target = this->target();
  // A mapped port names its COM number too: the user chose the address under that name. Control
  // characters in it are shown as <1B>.
  const std::string shown = VisibleLineText(target);
  const std::string name = device_.isEmpty() ? ComName(com) + " (" + shown + ")" : shown;
  if (!IsNetworkAddress(target)) {
    current_ = &devicePort_;
    devicePort_.setDevice(device_);
    devicePort_.settings() = settings();
    return devicePort_.open();
  }
  current_ = &networkPort_;
  const NetworkAddressReading reading = ReadNetworkAddress(target);
  if (!reading.address) {
    addressFailure_ = name + ": " + Pick(reading.error, languageIndex_);
    return false;
  }
  // The COM name goes along only for a mapping, so that the link's reasons start with it.
  networkPort_.setAddress(*reading.address, name, device_.isEmpty() ? ComName(com) : "");
  networkPort_.settings() = settings();
  return networkPort_.open();
}

std::string QtMappedPort::openFailure() const {
  return addressFailure_.empty() ? current_->openFailure() : addressFailure_;
}

std::string QtMappedPort::target() const {
  // The mapping is read at each call, so a mapping saved in the meantime is followed.
  return device_.isEmpty() ? MapPort(settings().ComNumber, UserPortMapStore()).device
                           : device_.toLocal8Bit().toStdString();
}

Carrier QtMappedPort::carrier() const {
  // An open port answers for itself; a closed one predicts from its target, and an unreadable
  // address counts as a serial line.
  if (current_->isOpen()) return current_->carrier();
  const std::string where = target();
  if (!IsNetworkAddress(where)) return Carrier::SerialLine;
  const NetworkAddressReading reading = ReadNetworkAddress(where);
  return reading.address ? CarrierOf(reading.address->scheme) : Carrier::SerialLine;
}
