// SMTP: four ways of building one mail, all handed to the SMTP client. Only 1 (the server accepted the
// mail) or 0 comes back. A sender, recipient, subject or file name with a line break or NUL would
// smuggle commands or headers in: such a mail gives 0 and nothing is sent.
#include <winsock2.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "commands/library/network/network_families.h"
#include "commands/library/network/protocol/mail_message.h"
#include "commands/library/network/protocol/replies.h"
#include "commands/library/network/smtp_client.h"
#include "commands/shared/item_list.h"
#include "commands/windows/subcommands.h"
#include "common/win32/handles.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

using network::SmtpMail;

network::MailDate Now() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  TIME_ZONE_INFORMATION zone;
  const DWORD kind = GetTimeZoneInformation(&zone);
  LONG bias = zone.Bias;
  if (kind == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
  if (kind == TIME_ZONE_ID_INVALID) bias = 0;
  return {local.wYear,   local.wMonth,  local.wDay,       local.wHour,
          local.wMinute, local.wSecond, local.wDayOfWeek, static_cast<int>(-bias)};
}

bool AllFit(std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) {
    if (!network::FitsOneLine(text)) return false;
  }
  return true;
}

// The envelope and the login of SENDMAIL, SENDLIST and SENDFILE.
struct Envelope {
  std::string sender, recipients, subject, host, user, password;
};

Envelope ReadEnvelope(Call& call) {
  Envelope envelope;
  envelope.sender = call.Text();
  envelope.recipients = call.Text();
  envelope.subject = call.Text();
  envelope.host = call.Text();
  envelope.user = call.Text();
  return envelope;
}

void Send(Call& call, SmtpMail mail) {
  Program& program = call.program();
  // The windows stay alive while the server is waited for; a program that ends gives the mail up.
  const bool sent = network::SendMail(mail, network::SmtpTimeouts{}, [&program] {
    program.pump().Pump();
    return !program.stopping();
  });
  call.ReturnInt(sent ? 1 : 0);
}

SmtpMail MailOf(const Envelope& envelope, std::vector<std::string> lines) {
  return {envelope.host,
          envelope.user,
          envelope.password,
          envelope.sender,
          network::SplitRecipients(envelope.recipients),
          std::move(lines)};
}

network::MailHeader HeaderOf(const Envelope& envelope) {
  return {envelope.sender, envelope.recipients, envelope.subject, Now()};
}

bool Sendable(const Envelope& envelope) {
  return AllFit({envelope.sender, envelope.recipients, envelope.subject, envelope.host});
}

void SmtpSendMail(Call& call) {
  Envelope envelope = ReadEnvelope(call);
  envelope.password = call.Text();
  const std::string text = call.LastText();
  if (!call.Ok() || !Sendable(envelope)) return call.ReturnInt(0);
  Send(call, MailOf(envelope, network::PlainMessage(HeaderOf(envelope), {text})));
}

void SmtpSendList(Call& call) {
  Envelope envelope = ReadEnvelope(call);
  envelope.password = call.LastText();
  if (!call.Ok() || !Sendable(envelope)) return call.ReturnInt(0);
  Send(call, MailOf(envelope, network::PlainMessage(HeaderOf(envelope), call.State<ItemList>().entries())));
}

void SmtpSendRaw(Call& call) {
  const std::string host = call.Text(), user = call.Text(), password = call.LastText();
  const ItemList& list = call.State<ItemList>();
  const std::string sender(list.Get(0)), recipients(list.Get(1));
  if (!call.Ok() || !AllFit({host, sender, recipients})) return call.ReturnInt(0);
  std::vector<std::string> lines;
  if (list.size() > 2) lines.assign(list.entries().begin() + 2, list.entries().end());
  Send(call, {host, user, password, sender, network::SplitRecipients(recipients), std::move(lines)});
}

// The whole file, or nothing with the error raised (300 when it cannot be opened, 302 when reading
// fails).
std::string ReadAttachment(Call& call, const std::string& path) {
  const OwnedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) {
    call.Fail(ErrorCode::FileNotReadable, path);
    return {};
  }
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    call.Fail(ErrorCode::ReadFault, path);
    return {};
  }
  return bytes;
}

void SmtpSendFile(Call& call) {
  Envelope envelope = ReadEnvelope(call);
  envelope.password = call.Text();
  const std::string text = call.Text(), path = call.LastText();
  const std::string name = network::FileNameOf(path);
  if (!call.Ok() || !Sendable(envelope) || !network::FitsOneLine(name)) return call.ReturnInt(0);
  // An attachment that cannot be read is reported by its error; where the error level lets the program
  // go on, the mail still goes, with the attachment's part empty.
  const std::string bytes = ReadAttachment(call, path);
  Send(call, MailOf(envelope, network::MimeMessage(HeaderOf(envelope), text, name, bytes)));
}

constexpr Subcommand kSubcommands[] = {
    {"SENDMAIL", SmtpSendMail},
    {"SENDLIST", SmtpSendList},
    {"SENDRAW", SmtpSendRaw},
    {"SENDFILE", SmtpSendFile},
};

void DispatchSmtp(Call& call) { DispatchSubcommand(call, "SMTP.", kSubcommands); }

constexpr Function kFunctions[] = {{"SMTP", DispatchSmtp, Effect::Windows}};

}  // namespace

const Family kSmtpFamily = {"SMTP", {}, kFunctions, {}, {}, nullptr, nullptr};

}  // namespace quendra
