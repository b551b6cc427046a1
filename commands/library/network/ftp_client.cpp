#include "commands/library/network/ftp_client.h"

#include <winsock2.h>
#include <windows.h>

#include <vector>

#include "commands/library/network/protocol/ftp_commands.h"
#include "common/text/ansi_literal.h"
#include "common/win32/handles.h"

namespace quendra::network {
namespace {

constexpr size_t kBlockSize = 1 << 16;

const char* FailureText(Failure failure) {
  switch (failure) {
    case Failure::None: break;
    case Failure::NoConnection: return "Keine Verbindung zum Server";
    case Failure::TimedOut: return "Zeitüberschreitung"_ansi;
    case Failure::Closed: return "Verbindung unterbrochen";
    case Failure::BadReply: return "Ungültige Antwort des Servers"_ansi;
    case Failure::Cancelled: return "Abgebrochen";
  }
  return "";
}

constexpr std::string_view kBadCharacter = "Zeilenumbruch oder NUL im Argument";

}  // namespace

void FtpClient::SetClientStatus(std::string_view text) {
  status_code_ = 0;
  status_text_ = text;
}

void FtpClient::Fail(Failure failure) {
  // The control connection is of no further use: a late reply would answer the next command.
  control_.Close();
  SetClientStatus(FailureText(failure));
}

bool FtpClient::ReadReply() {
  if (const Failure failure = control_.ReadReply(reply_, waiting_); failure != Failure::None) {
    Fail(failure);
    return false;
  }
  status_code_ = reply_.code;
  status_text_ = reply_.text;
  return true;
}

bool FtpClient::Command(std::string_view command, std::string_view argument) {
  if (!control_.open()) return false;
  if (!Sendable(argument)) return false;
  std::string line(command);
  if (!argument.empty()) line += " " + std::string(argument);
  if (const Failure failure = control_.SendLine(line, waiting_); failure != Failure::None) {
    Fail(failure);
    return false;
  }
  return ReadReply();
}

bool FtpClient::Sendable(std::string_view first, std::string_view second) {
  if (FitsOneLine(first) && FitsOneLine(second)) return true;
  SetClientStatus(kBadCharacter);
  return false;
}

bool FtpClient::Simple(std::string_view command, std::string_view argument) {
  return Command(command, argument) && reply_.Positive();
}

bool FtpClient::Connect(const FtpLogin& login) {
  control_.Close();
  for (const std::string* text :
       {&login.host, &login.port, &login.user, &login.password, &login.proxy_host, &login.proxy_port}) {
    if (!FitsOneLine(*text)) {
      SetClientStatus(kBadCharacter);
      return false;
    }
  }
  const bool proxy = !login.proxy_port.empty();
  const Failure failure = proxy ? control_.Open(login.proxy_host, login.proxy_port, "21", waiting_)
                                : control_.Open(login.host, login.port, "21", waiting_);
  if (failure != Failure::None) {
    Fail(failure);
    return false;
  }
  bool ok = ReadReply();
  while (ok && reply_.Preliminary()) ok = ReadReply();  // 120: ready in a moment
  ok = ok && reply_.Positive() &&
       Command("USER", proxy ? ProxyUser(login.user, login.host, login.port) : login.user);
  if (ok && reply_.Intermediate()) ok = Command("PASS", login.password);
  if (ok && reply_.Positive()) return true;
  // The failure's own status stays; QUIT only cleans up.
  const int code = status_code_;
  const std::string text = status_text_;
  if (control_.open() && control_.SendLine("QUIT", waiting_) == Failure::None)
    control_.ReadReply(reply_, waiting_);
  control_.Close();
  status_code_ = code;
  status_text_ = text;
  return false;
}

bool FtpClient::Quit() {
  if (!control_.open()) return false;
  const bool accepted = Command("QUIT") && reply_.Positive();
  if (accepted) control_.Close();
  return accepted;
}

bool FtpClient::SetType(bool binary) { return Simple("TYPE", binary ? "I" : "A"); }

bool FtpClient::OpenData(Connection& data, Listener& listener) {
  if (passive_) {
    if (!Command("PASV") || reply_.code != 227) return false;
    const auto port = PassivePort(reply_.text);
    if (!port) {
      SetClientStatus("Ungültige Antwort des Servers"_ansi);
      return false;
    }
    // The address in the reply is ignored: the data goes to the server we are talking to.
    if (data.Open(control_.peer_address(), *port, waiting_) != Failure::None) {
      SetClientStatus("Keine Datenverbindung");
      return false;
    }
    return true;
  }
  const uint32_t local = control_.local_address();
  if (!listener.Open(local)) {
    SetClientStatus("Keine Datenverbindung");
    return false;
  }
  return Simple("PORT", PortArgument(local, listener.port()));
}

void FtpClient::Settle() {
  if (control_.open()) ReadReply();
}

bool FtpClient::GaveUp(Failure failure) {
  if (failure != Failure::TimedOut && failure != Failure::Cancelled) return false;
  // The wait is used up: the closing reply is not waited for once more, and the control connection,
  // which it would reach late, answering the next command, goes with the transfer.
  control_.Close();
  return true;
}

bool FtpClient::Stream(Connection& data, void* file, Direction direction, Failure& failure) {
  std::vector<char> block(kBlockSize);
  for (;;) {
    if (direction == Direction::Receive) {
      size_t received = 0;
      failure = data.Receive(block.data(), block.size(), received, waiting_);
      if (failure != Failure::None) return false;
      if (received == 0) return true;
      DWORD written = 0;
      if (!WriteFile(file, block.data(), static_cast<DWORD>(received), &written, nullptr) ||
          written != received) {
        return false;
      }
    } else {
      DWORD read = 0;
      if (!ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &read, nullptr)) return false;
      if (read == 0) {
        data.FinishSending();
        return true;
      }
      failure = data.Send(std::string_view(block.data(), read), waiting_);
      if (failure != Failure::None) return false;
    }
  }
}

bool FtpClient::Transfer(std::string_view command, std::string_view argument, std::string_view local_file,
                         Direction direction) {
  if (!control_.open()) return false;
  if (!Sendable(argument, local_file)) return false;
  const std::string local(local_file);
  OwnedHandle file;
  if (direction == Direction::Send) {
    file.reset(CreateFileA(local.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
      SetClientStatus("Datei kann nicht gelesen werden: " + local);
      return false;
    }
  }
  Connection data;
  Listener listener;
  if (!OpenData(data, listener)) return false;
  // Nothing local changes before the server has accepted the command with 125 or 150.
  if (!Command(command, argument) || !reply_.Preliminary()) return false;
  if (!passive_) {
    if (const Failure failure = listener.Accept(control_.peer_address(), data, waiting_);
        failure != Failure::None) {
      if (!GaveUp(failure)) Settle();
      SetClientStatus("Keine Datenverbindung");
      return false;
    }
  }
  if (direction == Direction::Receive) {
    file.reset(
        CreateFileA(local.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      data.Close();
      Settle();
      SetClientStatus("Datei kann nicht erzeugt werden: " + local);
      return false;
    }
  }
  Failure failure = Failure::None;
  const bool streamed = Stream(data, file.get(), direction, failure);
  data.Close();
  const bool closed = CloseHandle(file.release()) != 0;
  if (GaveUp(failure)) {
    Fail(failure);
    return false;
  }
  // A transfer counts only once the server has confirmed it and every local byte was read or written.
  if (!ReadReply()) return false;
  if (!closed) SetClientStatus("Fehler beim Schreiben: " + local);
  if (!streamed && reply_.Positive()) SetClientStatus("Datenübertragung abgebrochen"_ansi);
  return streamed && closed && reply_.Positive();
}

bool FtpClient::Get(std::string_view host_file, std::string_view local_file, bool binary) {
  return Sendable(host_file, local_file) && SetType(binary) &&
         Transfer("RETR", host_file, local_file, Direction::Receive);
}

bool FtpClient::Put(std::string_view local_file, std::string_view host_file, bool binary) {
  return Sendable(host_file, local_file) && SetType(binary) &&
         Transfer("STOR", host_file, local_file, Direction::Send);
}

bool FtpClient::List(std::string_view local_file) {
  return Transfer("LIST", {}, local_file, Direction::Receive);
}

std::optional<std::string> FtpClient::Pwd() {
  if (!Command("PWD") || !reply_.Positive()) return std::nullopt;
  return reply_.text;
}

bool FtpClient::Rename(std::string_view from, std::string_view to) {
  return Sendable(from, to) && Command("RNFR", from) && reply_.Intermediate() && Simple("RNTO", to);
}

int32_t FtpClient::Size(std::string_view file) {
  if (!Sendable(file) || !SetType(true) || !Command("SIZE", file) || reply_.code != 213) return -1;
  return SizeOfReply(reply_.text);
}

}  // namespace quendra::network
