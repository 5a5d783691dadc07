#include "comm/qt/qt_network_port.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>

#include "comm/line_text.h"
#include "comm/server_refusal.h"
#include "comm/telnet_com_port.h"

// One connection to one address, shared by every port of the program that leads there.
class QtNetworkLink {
 public:
  explicit QtNetworkLink(const NetworkAddress& address) : address_(address) {
    connectTimer_.setSingleShot(true);
    // A coarse timer may end the attempt 5 % early or late: 1.9 to 2.1 s instead of 2 s.
    connectTimer_.setTimerType(Qt::PreciseTimer);
    connectTimer_.setInterval(QtNetworkPort::kConnectTimeoutMs);
    QObject::connect(&connectTimer_, &QTimer::timeout, [this] {
      connecting_ = false;  // the abort's own signals report nothing
      retryTimer_.stop();
      socket_.abort();
      fail(refusedMeanwhile_.value_or(noAnswer()));
    });
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(QtNetworkPort::kRetryAfterDropMs);
    QObject::connect(&retryTimer_, &QTimer::timeout, [this] { attempt(); });
    QObject::connect(&socket_, &QTcpSocket::connected, [this] { connected(); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { readAvailable(); });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred,
                     [this](QAbstractSocket::SocketError) { broken(); });
    QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { broken(); });
  }

  ~QtNetworkLink() {
    QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
    socket_.abort();
  }

  // The program's links by address; a link lives while a port leads to it.
  static std::shared_ptr<QtNetworkLink> Of(const NetworkAddress& address) {
    std::weak_ptr<QtNetworkLink>& slot = Links()[NetworkAddressText(address)];
    std::shared_ptr<QtNetworkLink> link = slot.lock();
    if (!link) {
      link = std::make_shared<QtNetworkLink>(address);
      slot = link;
    }
    return link;
  }
  static std::shared_ptr<QtNetworkLink> Find(const NetworkAddress& address) {
    const auto found = Links().find(NetworkAddressText(address));
    return found == Links().end() ? nullptr : found->second.lock();
  }

  QtNetworkPort* holder = nullptr;
  // Why the last attempt to connect failed, until an opening has reported it.
  std::optional<NetworkFailure> failure;
  std::optional<NetworkFailure> lastFailure;  // the same, kept until a connection stands

  QtNetworkPort::LinkState state() const {
    if (connected_) return QtNetworkPort::LinkState::Connected;
    if (connecting_) return QtNetworkPort::LinkState::Connecting;
    return lastFailure ? QtNetworkPort::LinkState::Failed : QtNetworkPort::LinkState::None;
  }

  // Connects in the background unless connected or connecting already.
  void connectIfNeeded() {
    if (connected_ || connecting_) return;
    socket_.abort();
    connecting_ = true;
    telnet_ = TelnetComPort();
    refusal_ = ServerRefusal();
    sentSettings_.reset();
    refusedMeanwhile_.reset();
    pending_.clear();
    // The line's bytes go out at once, not gathered into larger segments.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    attempt();
    connectTimer_.start();
  }

  // Sets the server's line as a local port would be set; only what changed goes out again.
  void configure(const PortSettings& settings) {
    if (address_.scheme != NetworkScheme::Rfc2217) return;
    wantedSettings_ = settings;
    if (connected_) sendSettings();
  }

  void send(const Bytes& line) {
    const Bytes wire =
        address_.scheme == NetworkScheme::Rfc2217 ? TelnetComPort::Escape(line) : line;
    if (connected_) {
      writeWire(wire);
    } else {
      pending_.insert(pending_.end(), wire.begin(), wire.end());
    }
  }

  bool keepsOwnLine() const {
    return address_.scheme == NetworkScheme::Rfc2217 && connected_ && telnet_.comPortRefused();
  }

  // What arrived and was not delivered yet is read and dropped. While the connection is made
  // again after a drop, a request held back for an exchange that has ended since is dropped too:
  // it would reach the drive late, a write taken that was reported failed.
  void drain() {
    if (connected_) receive(false);
    if (connecting_ && dropped_) pending_.clear();
  }

 private:
  static std::map<std::string, std::weak_ptr<QtNetworkLink>>& Links() {
    static std::map<std::string, std::weak_ptr<QtNetworkLink>> links;
    return links;
  }

  void attempt() {
    socket_.connectToHost(QString::fromStdString(address_.host),
                          static_cast<quint16>(address_.port));
  }

  void connected() {
    connectTimer_.stop();
    connecting_ = false;
    connected_ = true;
    dropped_ = false;
    failure.reset();
    lastFailure.reset();
    if (address_.scheme == NetworkScheme::Rfc2217) {
      writeWire(TelnetComPort::Offer());
      sendSettings();
    }
    writeWire(pending_);
    pending_.clear();
  }

  void sendSettings() {
    if (!wantedSettings_) return;
    const PortSettings& w = *wantedSettings_;
    if (sentSettings_ && sentSettings_->Baud == w.Baud && sentSettings_->DataBits == w.DataBits &&
        sentSettings_->Parity == w.Parity && sentSettings_->StopBits == w.StopBits) {
      return;
    }
    writeWire(TelnetComPort::Configure(w));
    sentSettings_ = w;
  }

  void writeWire(const Bytes& wire) {
    if (wire.empty()) return;
    socket_.write(reinterpret_cast<const char*>(wire.data()), static_cast<qint64>(wire.size()));
  }

  void readAvailable() { receive(true); }

  void receive(bool deliver) {
    const QByteArray data = socket_.readAll();
    if (data.isEmpty()) return;
    Bytes bytes(data.begin(), data.end());
    if (address_.scheme == NetworkScheme::Rfc2217) {
      TelnetComPort::Decoded decoded = telnet_.receive(bytes);
      writeWire(decoded.reply);
      bytes = std::move(decoded.data);
    }
    // A device server that turns this client away says so first: its words are no answer.
    if (address_.scheme != NetworkScheme::ModbusTcp) bytes = refusal_.take(bytes);
    if (deliver && holder != nullptr && !bytes.empty()) holder->receiveLine(bytes);
  }

  // An error or the end of the connection: a failed attempt, or a connection dropped.
  void broken() {
    if (!connected_ && !connecting_) return;  // reported already
    // What came before the end may be the server's reason for it: a device server turning this
    // client away, in its own words.
    if (connected_) receive(true);
    const NetworkFailure reason =
        refusal_.words().empty() ? failureOf(socket_.error())
                                 : NetworkFailure{NetworkFailureKind::Other,
                                                  NetworkWhereText(address_), 0, refusal_.words()};
    if (connecting_) {
      // A server that closed the connection may be on its way back (restarting): what it
      // refuses is asked again until the attempt's time runs out.
      if (dropped_ && reason.kind == NetworkFailureKind::Refused) {
        refusedMeanwhile_ = reason;
        retryTimer_.start();
        return;
      }
      fail(reason);
    } else {
      connected_ = false;
      dropped_ = true;
      pending_.clear();
      if (holder != nullptr) std::exchange(holder, nullptr)->lose(reason);
    }
  }

  // The socket's error in the program's words where it has them, else in the system's.
  NetworkFailure failureOf(QAbstractSocket::SocketError error) const {
    switch (error) {
      case QAbstractSocket::ConnectionRefusedError:
        return {NetworkFailureKind::Refused, NetworkWhereText(address_), 0, ""};
      case QAbstractSocket::RemoteHostClosedError:
        return {NetworkFailureKind::ClosedByServer, "", 0, ""};
      case QAbstractSocket::HostNotFoundError:
        return {NetworkFailureKind::HostNotFound, VisibleLineText(address_.host), 0, ""};
      case QAbstractSocket::SocketTimeoutError:
        return noAnswer();
      default:
        return {NetworkFailureKind::Other, NetworkWhereText(address_), 0,
                socket_.errorString().toStdString()};
    }
  }

  NetworkFailure noAnswer() const {
    return {NetworkFailureKind::NoAnswer, NetworkWhereText(address_),
            QtNetworkPort::kConnectTimeoutMs / 1000, ""};
  }

  void fail(const NetworkFailure& reason) {
    connectTimer_.stop();
    retryTimer_.stop();
    connecting_ = false;
    connected_ = false;
    dropped_ = false;
    pending_.clear();
    failure = reason;
    lastFailure = reason;
    if (holder != nullptr) std::exchange(holder, nullptr)->lose(reason);
  }

  NetworkAddress address_;
  QTcpSocket socket_;
  QTimer connectTimer_;
  TelnetComPort telnet_;
  ServerRefusal refusal_;
  bool connecting_ = false;
  bool connected_ = false;
  bool dropped_ = false;  // the last connection stood until the server closed it
  QTimer retryTimer_;
  std::optional<NetworkFailure> refusedMeanwhile_;  // by the server on its way back
  Bytes pending_;                                   // written before the connection stood
  std::optional<PortSettings> wantedSettings_;
  std::optional<PortSettings> sentSettings_;
};

QtNetworkPort::QtNetworkPort(QObject* parent) : QObject(parent) {}

QtNetworkPort::~QtNetworkPort() { close(); }

void QtNetworkPort::setAddress(const NetworkAddress& address, const std::string& name,
                               const std::string& comName) {
  name_ = name;
  comName_ = comName;
  if (link_ && address == address_) return;
  close();
  address_ = address;
  link_ = QtNetworkLink::Of(address);
}

bool QtNetworkPort::open() {
  if (open_) return true;
  openFailure_.clear();
  lineLost_.clear();
  unreachable_ = false;
  if (!link_) return false;
  if (link_->holder != nullptr) {
    openFailure_ = name_ + ": " + std::strerror(EBUSY);
    return false;
  }
  if (link_->failure) {
    openFailure_ = reasonText(*std::exchange(link_->failure, std::nullopt));
    unreachable_ = true;
    return false;
  }
  link_->holder = this;
  open_ = true;
  link_->configure(settings());
  link_->connectIfNeeded();
  return true;
}

void QtNetworkPort::close() {
  if (!open_) return;
  open_ = false;
  if (link_ && link_->holder == this) link_->holder = nullptr;
}

bool QtNetworkPort::write(const Bytes& bytes) {
  if (!open_) return false;
  link_->send(bytes);
  return true;
}

bool QtNetworkPort::keepsOwnLine() const { return link_ && link_->keepsOwnLine(); }

void QtNetworkPort::discardInput() {
  if (open_) link_->drain();
}

void QtNetworkPort::lose(const NetworkFailure& reason) {
  open_ = false;
  lineLost_ = reasonText(reason);
}

std::string QtNetworkPort::reasonText(const NetworkFailure& reason) const {
  // The reason names the address itself: the port is named by its COM number alone.
  return (comName_.empty() ? "" : comName_ + ": ") + NetworkFailureText(reason, languageIndex_);
}

QtNetworkPort::LinkReport QtNetworkPort::ReportOf(const NetworkAddress& address,
                                                  int languageIndex) {
  const std::shared_ptr<QtNetworkLink> link = QtNetworkLink::Find(address);
  if (!link) return {};
  return {link->state(),
          link->lastFailure ? NetworkFailureText(*link->lastFailure, languageIndex) : ""};
}
