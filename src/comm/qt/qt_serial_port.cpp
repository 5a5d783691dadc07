#include "comm/qt/qt_serial_port.h"

#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include "comm/line_text.h"
#include "comm/qt/qt_port_map_store.h"

namespace {

QSerialPort::Parity QtParity(ParityKind parity) {
  switch (parity) {
    case ParityKind::Odd:
      return QSerialPort::OddParity;
    case ParityKind::Even:
      return QSerialPort::EvenParity;
    case ParityKind::None:
      break;
  }
  return QSerialPort::NoParity;
}

// QSerialPort puts /dev/ in front of every name that does not start with '/'.
QString AbsoluteDevice(const QString& device) {
  return QDir::isAbsolutePath(device) ? device : QDir::current().absoluteFilePath(device);
}

}  // namespace

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent) {
  connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::readAvailable);
  connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::handleError);
}

QtSerialPort::~QtSerialPort() { close(); }

QString QtSerialPort::DeviceOfCom(int comNumber) {
  const PortMapping mapping = MapPort(comNumber, UserPortMapStore());
  return AbsoluteDevice(QString::fromLocal8Bit(mapping.device.c_str()));
}

void QtSerialPort::applySettings() {
  const PortSettings& s = settings();
  port_.setBaudRate(s.Baud);
  port_.setDataBits(static_cast<QSerialPort::DataBits>(s.DataBits));
  port_.setParity(QtParity(s.Parity));
  port_.setStopBits(s.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
}

bool QtSerialPort::open() {
  if (port_.isOpen()) return true;
  openFailure_.clear();
  lineLost_.clear();
  const PortSettings& s = settings();
  const QString device = device_.isEmpty() ? DeviceOfCom(s.ComNumber) : AbsoluteDevice(device_);
  // A mapped port names its COM number too: the user chose the device under that name. A name
  // from a variable or the port map may hold control characters: messages show them as <1B>.
  const QString shown = QString::fromStdString(VisibleLineText(device.toLocal8Bit().toStdString()));
  openedName_ =
      device_.isEmpty() ? QString::fromStdString(ComName(s.ComNumber)) + " (" + shown + ")" : shown;
  openedDevice_ = device;
  port_.setPortName(device);
  const auto fail = [this](const QString& reason) {
    openFailure_ = (openedName_ + ": " + reason).toStdString();
    return false;
  };
  // A mapping that could not be read leaves the port unknown, not at its default.
  if (const std::string problem = UserPortMapStore().problem();
      device_.isEmpty() && ProcessVariable(VariableNameOf(s.ComNumber)).empty() &&
      !problem.empty()) {
    return fail(QString::fromLocal8Bit(problem.c_str()));
  }
  // QSerialPort sets the device to its remembered settings as it opens: they must be this
  // opening's, not the last one's (an odd-parity flag left by them would outlive the change).
  applySettings();
  if (!port_.open(QIODevice::ReadWrite)) {
    const QString reason = port_.errorString();
    port_.clearError();
    // A terminal left by a killed process already has everything the opening sets but the
    // 7 data bits or the parity it cannot carry: the toolkit then finds that its settings
    // changed nothing and refuses the opening. Opened with what any terminal takes, the
    // settings follow below as the device allows.
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    if (!port_.open(QIODevice::ReadWrite)) {
      port_.clearError();
      return fail(reason);
    }
  }
  // QSerialPort's lock file is named after the device's last path component only, and TIOCEXCL
  // does not stop root; the flock holds the device itself against every other opening.
  if (::flock(static_cast<int>(port_.handle()), LOCK_EX | LOCK_NB) != 0) {
    port_.close();
    return fail(QString::fromLocal8Bit(std::strerror(EBUSY)));
  }
  // A pseudo-terminal always carries 8 data bits without parity (the kernel forces them); a
  // setting that the device refuses stays as the device has it, and the exchange goes on.
  applySettings();
  port_.clearError();
  return true;
}

void QtSerialPort::close() {
  if (port_.isOpen()) port_.close();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

bool QtSerialPort::write(const Bytes& bytes) {
  if (!port_.isOpen()) return false;
  const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
  return port_.write(data) == data.size();
}

void QtSerialPort::discardInput() {
  if (!port_.isOpen()) return;
  port_.clear(QSerialPort::Input);
  port_.readAll();
}

void QtSerialPort::readAvailable() {
  const QByteArray data = port_.readAll();
  if (data.isEmpty()) return;
  deliver(Bytes(data.begin(), data.end()));
}

void QtSerialPort::handleError(QSerialPort::SerialPortError error) {
  if (error != QSerialPort::ReadError && error != QSerialPort::WriteError &&
      error != QSerialPort::ResourceError) {
    return;
  }
  // A device that is gone reports its error again on every turn of the event loop; the port is
  // closed at the first one and the exchange ends as a time-out.
  if (port_.isOpen()) {
    ++errorClosures_;
    // The toolkit's text for a vanished device is whatever its last call met ("Invalid
    // argument"); a device that is no longer there is said to be so.
    const bool gone = !QFileInfo::exists(openedDevice_);
    const QString reason =
        gone ? QString::fromLocal8Bit(std::strerror(ENODEV)) : port_.errorString();
    lineLost_ = (openedName_ + ": " + reason).toStdString();
    port_.close();
  }
  port_.clearError();
}
