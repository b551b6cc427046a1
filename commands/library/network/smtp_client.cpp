#include "commands/library/network/smtp_client.h"

#include <winsock2.h>

#include <cstring>
#include <string_view>

#include "commands/library/network/connection.h"
#include "commands/library/network/protocol/mail_message.h"
#include "commands/library/network/protocol/replies.h"

namespace quendra::network {
namespace {

class Session {
 public:
  Session(const SmtpTimeouts& timeouts, const std::function<bool()>& pump)
      : timeouts_(timeouts), pump_(pump) {}

  bool Open(const std::string& host) {
    const size_t colon = host.rfind(':');
    const std::string name = host.substr(0, colon), port = colon == host.npos ? "" : host.substr(colon + 1);
    return connection_.Open(name, port, "25", Wait(timeouts_.greeting)) == Failure::None &&
           Read(timeouts_.greeting) && reply_.code == 220;
  }

  // Sends a line and reads the reply within `timeout`.
  bool Ask(std::string_view line, int timeout) {
    return connection_.SendLine(line, Wait(timeout)) == Failure::None && Read(timeout);
  }
  bool Ask(std::string_view line, int timeout, int wanted) {
    return Ask(line, timeout) && reply_.code == wanted;
  }

  bool Greet() {
    char name[256] = "localhost";
    if (gethostname(name, sizeof name) != 0 || !FitsOneLine(name) || name[0] == 0) strcpy(name, "localhost");
    if (Ask("EHLO " + std::string(name), timeouts_.command) && reply_.Positive()) {
      extended_ = reply_;
      return true;
    }
    return Ask("HELO " + std::string(name), timeouts_.command) && reply_.Positive();
  }

  bool LogIn(const std::string& user, const std::string& password) {
    const std::string offered = " " + Extension(extended_, "AUTH").value_or("") + " ";
    if (offered.find(" PLAIN ") != offered.npos) {
      return Ask("AUTH PLAIN " + Base64(std::string(1, '\0') + user + '\0' + password), timeouts_.command,
                 235);
    }
    if (offered.find(" LOGIN ") != offered.npos) {
      return Ask("AUTH LOGIN", timeouts_.command, 334) && Ask(Base64(user), timeouts_.command, 334) &&
             Ask(Base64(password), timeouts_.command, 235);
    }
    return false;  // a login was asked for and the server offers none we speak
  }

  bool Transaction(const SmtpMail& mail, const std::string& block) {
    std::string from = "MAIL FROM:<" + AddressOf(mail.sender) + ">";
    if (Extension(extended_, "SIZE")) from += " SIZE=" + std::to_string(block.size() - 3);
    if (!Ask(from, timeouts_.command) || !reply_.Positive()) return false;
    bool any = false;
    for (const std::string& recipient : mail.recipients) {
      if (!Ask("RCPT TO:<" + recipient + ">", timeouts_.command) || !reply_.Positive()) return false;
      any = true;
    }
    return any && Ask("DATA", timeouts_.data_start, 354) &&
           connection_.Send(block, Wait(timeouts_.data_block)) == Failure::None && Read(timeouts_.data_end) &&
           reply_.Positive();
  }

  void Quit() {
    if (connection_.open() && connection_.SendLine("QUIT", Wait(timeouts_.quit)) == Failure::None) {
      Read(timeouts_.quit);
    }
  }

 private:
  Waiting Wait(int timeout) const { return {timeout, pump_}; }
  bool Read(int timeout) { return connection_.ReadReply(reply_, Wait(timeout)) == Failure::None; }

  const SmtpTimeouts& timeouts_;
  const std::function<bool()>& pump_;
  Connection connection_;
  Reply reply_, extended_;
};

bool Sendable(const SmtpMail& mail) {
  if (!FitsOneLine(mail.host) || !FitsOneLine(mail.sender)) return false;
  for (const std::string& recipient : mail.recipients) {
    if (!FitsOneLine(recipient)) return false;
  }
  return true;
}

}  // namespace

bool SendMail(const SmtpMail& mail, const SmtpTimeouts& timeouts, const std::function<bool()>& pump) {
  if (!Sendable(mail)) return false;
  const std::string block = DataBlock(mail.lines);
  Session session(timeouts, pump);
  if (!session.Open(mail.host) || !session.Greet()) {
    session.Quit();
    return false;
  }
  const bool sent =
      (mail.user.empty() || session.LogIn(mail.user, mail.password)) && session.Transaction(mail, block);
  session.Quit();
  return sent;
}

}  // namespace quendra::network
