// The SMTP client: hands one message to a server. It greets with EHLO (HELO when the server does not
// know it), logs in when a user name is given (PLAIN, else LOGIN), names the sender with the size of
// the message when the server takes it, names each recipient, stopping at the first refusal, and sends
// the message lines. The mail counts as sent once the server has accepted the DATA; QUIT follows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quendra::network {

// How long each step waits for the server (milliseconds), as RFC 5321 (4.5.3.2) advises.
struct SmtpTimeouts {
  int greeting = 5 * 60000;
  int command = 5 * 60000;  // EHLO, AUTH, MAIL, RCPT
  int data_start = 2 * 60000;
  int data_block = 3 * 60000;
  int data_end = 10 * 60000;
  int quit = 10000;  // the mail is on its way by then; a silent server should not hold the program
};

struct SmtpMail {
  std::string host;  // host name, optionally ":" and a port; 25 without one
  std::string user, password;
  std::string sender;                   // its address is taken, as from "Name <address>"
  std::vector<std::string> recipients;  // addresses
  std::vector<std::string> lines;       // the message text
};

// True when the server accepted the message.
// `pump` runs between short waits; when it gives false the mail is given up.
bool SendMail(const SmtpMail& mail, const SmtpTimeouts& timeouts, const std::function<bool()>& pump);

}  // namespace quendra::network
