#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "comm/network_address.h"
#include "comm/network_failure.h"
#include "comm/serial_port.h"

class QtNetworkLink;

// A port that leads to the network: a serial device server's raw socket or its Telnet port with
// COM port control, or a Modbus TCP gateway, on QTcpSocket. The connection is made in the
// background of the event loop when the port is first opened, and kept between exchanges; every
// port of this program that leads to the same address shares it, so a server that takes one
// client at a time serves every window, and only the port that is open receives. Nothing here
// ever listens.
//
// A refused or unreachable server ends the exchange like an unplugged adapter: the port closes
// itself with the reason as lineLost(), and the next open() fails once with the same reason, so
// a status monitor stops; the open() after that tries again. A connection the server drops is
// noticed (lineLost() during an exchange) and made again at the next open(); a server that refuses
// that attempt may be restarting, and is asked again every kRetryAfterDropMs until
// kConnectTimeoutMs have passed, what is written meanwhile held back.
class QtNetworkPort : public QObject, public SerialPort {
  Q_OBJECT

 public:
  // The longest a connection attempt lasts before it is given up.
  static constexpr int kConnectTimeoutMs = 2000;
  static constexpr int kRetryAfterDropMs = 100;

  explicit QtNetworkPort(QObject* parent = nullptr);
  ~QtNetworkPort() override;

  // Where the port leads and how messages name it ("COM1 (socket://10.0.0.5:4001)"); a reason
  // for which the connection failed names the address itself and is put after the COM number
  // alone (empty: a port named on the command line). A port that is open keeps its connection
  // until it is closed.
  void setAddress(const NetworkAddress& address, const std::string& name,
                  const std::string& comName);
  // The language of the reasons.
  void setLanguage(int languageIndex) { languageIndex_ = languageIndex; }

  bool open() override;
  std::string openFailure() const override { return openFailure_; }
  std::string lineLost() const override { return lineLost_; }
  bool lineUnreachable() const override { return unreachable_; }
  void close() override;
  bool isOpen() const override { return open_; }
  bool write(const Bytes& bytes) override;
  void discardInput() override;
  Carrier carrier() const override { return CarrierOf(address_.scheme); }
  bool keepsOwnLine() const override;

  // The state of this program's connection to an address, for the communication dialog.
  using LinkState = NetworkLinkState;
  struct LinkReport {
    LinkState state = LinkState::None;
    std::string reason;  // why the last attempt failed
  };
  static LinkReport ReportOf(const NetworkAddress& address, int languageIndex = 0);

 private:
  friend class QtNetworkLink;
  void lose(const NetworkFailure& reason);
  std::string reasonText(const NetworkFailure& reason) const;
  void receiveLine(const Bytes& bytes) { deliver(bytes); }

  std::shared_ptr<QtNetworkLink> link_;
  NetworkAddress address_;
  std::string name_;
  std::string comName_;
  int languageIndex_ = 0;
  std::string openFailure_;
  std::string lineLost_;
  bool open_ = false;
  bool unreachable_ = false;  // the last open() failed for the connection's reason
};
