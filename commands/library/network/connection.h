// The Winsock transport under the FTP and SMTP clients: a TCP connection that sends lines and reads
// replies, and a listener for active FTP data connections. Every wait gives up after the time-out
// without progress and runs the pump meanwhile, so the program's windows stay alive; sockets are
// non-blocking throughout and IPv4 only.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "commands/library/network/protocol/replies.h"

namespace quendra::network {

// Why a step failed; the clients turn it into their status.
enum class Failure : uint8_t {
  None,
  NoConnection,  // the name did not resolve or nobody answered
  TimedOut,      // no progress within the time-out
  Closed,        // the peer closed the connection or it broke
  BadReply,      // a reply without a code, or one that never ends
  Cancelled,     // the pump said to stop waiting: the program is ending
};

struct Waiting {
  int timeout_ms = 15000;
  // Runs between short waits; false gives the wait up. May be empty.
  std::function<bool()> pump;
};

class Socket {
 public:
  Socket() = default;
  explicit Socket(SOCKET socket) : socket_(socket) {}
  Socket(Socket&& other) noexcept : socket_(other.release()) {}
  Socket& operator=(Socket&& other) noexcept;
  ~Socket();

  SOCKET get() const { return socket_; }
  explicit operator bool() const { return socket_ != INVALID_SOCKET; }
  SOCKET release();

 private:
  SOCKET socket_ = INVALID_SOCKET;
};

class Connection {
 public:
  // Resolves host and service (a number or a service name; `default_service` when empty) and
  // connects to the first address that answers.
  Failure Open(std::string_view host, std::string_view service, std::string_view default_service,
               const Waiting& waiting);
  // Connects to an address in host order.
  Failure Open(uint32_t address, uint16_t port, const Waiting& waiting);
  void Adopt(Socket socket);
  void Close();
  bool open() const { return static_cast<bool>(socket_); }

  Failure Send(std::string_view bytes, const Waiting& waiting);
  // Sends the line with CR LF.
  Failure SendLine(std::string_view line, const Waiting& waiting);
  // Reads one whole reply (all lines of a multi-line one).
  Failure ReadReply(Reply& reply, const Waiting& waiting);
  // Data: up to `size` bytes; `received` is 0 at the peer's orderly end.
  Failure Receive(char* buffer, size_t size, size_t& received, const Waiting& waiting);
  // Ends the sending side, so that the peer reads the end of the data.
  void FinishSending();

  uint32_t peer_address() const;
  uint32_t local_address() const;

 private:
  Socket socket_;
  LineSplitter lines_;
};

class Listener {
 public:
  // Listens on a free port of the local address (host order).
  bool Open(uint32_t address);
  uint16_t port() const { return port_; }
  // Accepts the first connection that comes from `peer` (host order); others are closed unread.
  Failure Accept(uint32_t peer, Connection& connection, const Waiting& waiting);

 private:
  Socket socket_;
  uint16_t port_ = 0;
};

}  // namespace quendra::network
