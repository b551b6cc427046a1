#include "commands/library/network/connection.h"

#include <winsock2.h>
#include <windows.h>

#include <ws2tcpip.h>

#include <string>

namespace quendra::network {
namespace {

// How long one wait for the socket lasts before the pump runs again.
constexpr long kSliceMicroseconds = 20000;

void StartWinsock() {
  // Once per process; Winsock is torn down with the process.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  (void)started;
}

enum class Readiness { Ready, TimedOut, Cancelled, Broken };

// Waits until the socket can be read (or written), pumping between short waits.
Readiness WaitFor(SOCKET socket, bool write, const Waiting& waiting) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    fd_set ready, broken;
    FD_ZERO(&ready);
    FD_ZERO(&broken);
    FD_SET(socket, &ready);
    FD_SET(socket, &broken);
    timeval slice = {0, kSliceMicroseconds};
    const int count = select(0, write ? nullptr : &ready, write ? &ready : nullptr, &broken, &slice);
    if (count == SOCKET_ERROR) return Readiness::Broken;
    if (count > 0) return FD_ISSET(socket, &broken) ? Readiness::Broken : Readiness::Ready;
    if (waiting.pump && !waiting.pump()) return Readiness::Cancelled;
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(waiting.timeout_ms)) return Readiness::TimedOut;
  }
}

Failure AsFailure(Readiness readiness) {
  switch (readiness) {
    case Readiness::TimedOut: return Failure::TimedOut;
    case Readiness::Cancelled: return Failure::Cancelled;
    default: return Failure::Closed;
  }
}

Socket NewSocket() {
  StartWinsock();
  Socket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  u_long non_blocking = 1;
  if (socket && ioctlsocket(socket.get(), FIONBIO, &non_blocking) != 0) return {};
  return socket;
}

Failure ConnectTo(const sockaddr_in& address, const Waiting& waiting, Socket& out) {
  Socket socket = NewSocket();
  if (!socket) return Failure::NoConnection;
  if (connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    return Failure::NoConnection;
  }
  const Readiness readiness = WaitFor(socket.get(), true, waiting);
  if (readiness == Readiness::TimedOut || readiness == Readiness::Cancelled) return AsFailure(readiness);
  int error = 0;
  int length = sizeof error;
  if (readiness != Readiness::Ready ||
      getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 ||
      error != 0) {
    return Failure::NoConnection;
  }
  out = std::move(socket);
  return Failure::None;
}

sockaddr_in AddressOf(uint32_t address, uint16_t port) {
  sockaddr_in result = {};
  result.sin_family = AF_INET;
  result.sin_addr.s_addr = htonl(address);
  result.sin_port = htons(port);
  return result;
}

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    socket_ = other.release();
  }
  return *this;
}

Socket::~Socket() {
  if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

SOCKET Socket::release() {
  const SOCKET socket = socket_;
  socket_ = INVALID_SOCKET;
  return socket;
}

Failure Connection::Open(std::string_view host, std::string_view service, std::string_view default_service,
                         const Waiting& waiting) {
  StartWinsock();
  Close();
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  const std::string host_text(host), service_text(service.empty() ? default_service : service);
  if (getaddrinfo(host_text.c_str(), service_text.c_str(), &hints, &found) != 0) return Failure::NoConnection;
  Failure failure = Failure::NoConnection;
  for (const addrinfo* entry = found; entry && failure != Failure::None; entry = entry->ai_next) {
    failure = ConnectTo(*reinterpret_cast<const sockaddr_in*>(entry->ai_addr), waiting, socket_);
  }
  freeaddrinfo(found);
  return failure;
}

Failure Connection::Open(uint32_t address, uint16_t port, const Waiting& waiting) {
  Close();
  return ConnectTo(AddressOf(address, port), waiting, socket_);
}

void Connection::Adopt(Socket socket) {
  Close();
  socket_ = std::move(socket);
}

void Connection::Close() {
  socket_ = Socket();
  lines_ = LineSplitter();
}

Failure Connection::Send(std::string_view bytes, const Waiting& waiting) {
  while (!bytes.empty()) {
    if (!socket_) return Failure::Closed;
    const int chunk = static_cast<int>(std::min<size_t>(bytes.size(), 1 << 16));
    const int sent = send(socket_.get(), bytes.data(), chunk, 0);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (WSAGetLastError() != WSAEWOULDBLOCK) return Failure::Closed;
    const Readiness readiness = WaitFor(socket_.get(), true, waiting);
    if (readiness != Readiness::Ready) return AsFailure(readiness);
  }
  return Failure::None;
}

Failure Connection::SendLine(std::string_view line, const Waiting& waiting) {
  return Send(std::string(line) + "\r\n", waiting);
}

Failure Connection::ReadReply(Reply& reply, const Waiting& waiting) {
  ReplyReader reader;
  for (;;) {
    while (auto line = lines_.Next()) {
      switch (reader.Feed(std::move(*line))) {
        case ReplyReader::State::NeedMore: break;
        case ReplyReader::State::Complete: reply = reader.reply(); return Failure::None;
        case ReplyReader::State::Malformed:
        case ReplyReader::State::TooLong: return Failure::BadReply;
      }
    }
    if (lines_.overflowed()) return Failure::BadReply;
    char buffer[4096];
    size_t received = 0;
    if (const Failure failure = Receive(buffer, sizeof buffer, received, waiting); failure != Failure::None) {
      return failure;
    }
    if (received == 0) return Failure::Closed;
    lines_.Append(std::string_view(buffer, received));
  }
}

Failure Connection::Receive(char* buffer, size_t size, size_t& received, const Waiting& waiting) {
  received = 0;
  for (;;) {
    if (!socket_) return Failure::Closed;
    const int got = recv(socket_.get(), buffer, static_cast<int>(size), 0);
    if (got >= 0) {
      received = static_cast<size_t>(got);
      return Failure::None;
    }
    if (WSAGetLastError() != WSAEWOULDBLOCK) return Failure::Closed;
    const Readiness readiness = WaitFor(socket_.get(), false, waiting);
    if (readiness != Readiness::Ready) return AsFailure(readiness);
  }
}

void Connection::FinishSending() {
  if (socket_) shutdown(socket_.get(), SD_SEND);
}

uint32_t Connection::peer_address() const {
  sockaddr_in address = {};
  int length = sizeof address;
  if (getpeername(socket_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohl(address.sin_addr.s_addr);
}

uint32_t Connection::local_address() const {
  sockaddr_in address = {};
  int length = sizeof address;
  if (getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohl(address.sin_addr.s_addr);
}

bool Listener::Open(uint32_t address) {
  socket_ = NewSocket();
  if (!socket_) return false;
  const sockaddr_in local = AddressOf(address, 0);
  if (bind(socket_.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(socket_.get(), 4) != 0) {
    return false;
  }
  sockaddr_in bound = {};
  int length = sizeof bound;
  if (getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&bound), &length) != 0) return false;
  port_ = ntohs(bound.sin_port);
  return true;
}

Failure Listener::Accept(uint32_t peer, Connection& connection, const Waiting& waiting) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    sockaddr_in from = {};
    int length = sizeof from;
    Socket accepted(accept(socket_.get(), reinterpret_cast<sockaddr*>(&from), &length));
    if (accepted) {
      // Only the server we talk to may connect: anybody else could slip data in or read ours.
      if (ntohl(from.sin_addr.s_addr) != peer) continue;
      u_long non_blocking = 1;
      if (ioctlsocket(accepted.get(), FIONBIO, &non_blocking) != 0) return Failure::Closed;
      connection.Adopt(std::move(accepted));
      return Failure::None;
    }
    if (WSAGetLastError() != WSAEWOULDBLOCK) return Failure::Closed;
    const ULONGLONG spent = GetTickCount64() - start;
    if (spent >= static_cast<ULONGLONG>(waiting.timeout_ms)) return Failure::TimedOut;
    Waiting rest = waiting;
    rest.timeout_ms = waiting.timeout_ms - static_cast<int>(spent);
    const Readiness readiness = WaitFor(socket_.get(), false, rest);
    if (readiness != Readiness::Ready) return AsFailure(readiness);
  }
}

}  // namespace quendra::network
