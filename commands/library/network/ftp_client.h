// The FTP client: one lasting control connection and a data connection per transfer, active (PORT,
// the default) or passive (PASV). Every operation blocks, pumps meanwhile and gives up after one
// time-out without progress, which also closes the session; afterwards status_code() and status_text()
// hold the last reply, or the client's own code 0 and text when no reply came. A text with CR, LF or
// NUL is never sent: the operation fails before anything goes out. Files are streamed in blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/library/network/connection.h"

namespace quendra::network {

struct FtpLogin {
  std::string host, port;  // port: number or service name, "21" when empty
  std::string user, password;
  std::string proxy_host, proxy_port;  // a proxy port makes the connection go through the proxy
};

class FtpClient {
 public:
  void set_waiting(Waiting waiting) { waiting_ = std::move(waiting); }
  void set_passive(bool passive) { passive_ = passive; }

  // Connects and logs in; on failure the status is the failure's and the connection is closed.
  bool Connect(const FtpLogin& login);
  // QUIT: true when the server accepted it. The connection is closed then, and also when it was lost.
  bool Quit();
  bool connected() const { return control_.open(); }

  bool Get(std::string_view host_file, std::string_view local_file, bool binary);
  bool Put(std::string_view local_file, std::string_view host_file, bool binary);
  bool List(std::string_view local_file);
  // PWD: the whole reply text on success.
  std::optional<std::string> Pwd();
  bool Cwd(std::string_view directory) { return Simple("CWD", directory); }
  bool Mkd(std::string_view directory) { return Simple("MKD", directory); }
  bool Rmd(std::string_view directory) { return Simple("RMD", directory); }
  bool Dele(std::string_view file) { return Simple("DELE", file); }
  bool Rename(std::string_view from, std::string_view to);
  // SIZE after TYPE I; -1 on failure.
  int32_t Size(std::string_view file);

  int status_code() const { return status_code_; }
  const std::string& status_text() const { return status_text_; }

 private:
  enum class Direction { Receive, Send };

  // Sends a command and reads its reply; false when no reply came (the status then says why).
  bool Command(std::string_view command, std::string_view argument = {});
  // False, with the status saying why, when a text would not fit into one command line.
  bool Sendable(std::string_view first, std::string_view second = {});
  bool Simple(std::string_view command, std::string_view argument);
  bool ReadReply();
  bool SetType(bool binary);
  // Prepares a data connection before the transfer command: passive connects, active listens.
  bool OpenData(Connection& data, Listener& listener);
  bool Transfer(std::string_view command, std::string_view argument, std::string_view local_file,
                Direction direction);
  // `failure` tells whether the data connection failed, and how.
  bool Stream(Connection& data, void* file, Direction direction, Failure& failure);
  // After a failed transfer: waits for the closing reply so the next command meets a quiet line.
  void Settle();
  // True after a time-out or a cancelled wait, which end the operation at once: the control connection
  // is closed rather than waited on again.
  bool GaveUp(Failure failure);
  void Fail(Failure failure);
  void SetClientStatus(std::string_view text);

  Connection control_;
  Waiting waiting_;
  bool passive_ = false;
  Reply reply_;
  int status_code_ = 0;
  std::string status_text_;
};

}  // namespace quendra::network
