// FTP: one session per program, kept in FtpSettings. Every sub-command but the four settings works on
// the open session and copies the last reply into the status afterwards; without a session it gives
// its failure result without touching the network. Network and server failures only show in the
// results and the status; the password never goes into either.
#include <winsock2.h>

#include <functional>
#include <string>
#include <string_view>

#include "commands/library/network/ftp_client.h"
#include "commands/library/network/network_families.h"
#include "commands/windows/subcommands.h"
#include "common/scoped.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

// The password of a guest login.
constexpr std::string_view kGuestPassword = "gast@localhost";

struct FtpSettings {
  bool connected = false;
  int timeout = 15;  // seconds without progress
  int status_code = 0;
  std::string user = "anonymous";
  std::string password{kGuestPassword};
  std::string reply_text;
  std::string proxy_server, proxy_port, port;
  bool passive = false;
  bool binary = true;
  // Set while a call waits for the server: a window procedure that runs meanwhile gets no second call
  // into the same session.
  bool working = false;
  network::FtpClient client;
};

// Keeps the program's windows alive while a call waits, and gives the wait up when the program ends.
std::function<bool()> PumpOf(Program& program) {
  return [&program] {
    program.pump().Pump();
    return !program.stopping();
  };
}

FtpSettings& Settings(Call& call) { return call.State<FtpSettings>(); }

void CopyStatus(FtpSettings& settings) {
  settings.status_code = settings.client.status_code();
  settings.reply_text = settings.client.status_text();
  settings.connected = settings.client.connected();
}

void Give(Call& call, int32_t value) { call.ReturnInt(value); }
void Give(Call& call, std::string value) { call.Return(std::move(value)); }

// Runs one operation on the open session and gives its result, or `none` without a session.
template <typename Result, typename Operation>
void OnSession(Call& call, Result none, Operation operation) {
  FtpSettings& settings = Settings(call);
  if (!call.Ok() || !settings.connected || settings.working) {
    Give(call, std::move(none));
    return;
  }
  ScopedValue<bool> working(settings.working, true);
  Program& program = call.program();
  settings.client.set_waiting({settings.timeout * 1000, PumpOf(program)});
  settings.client.set_passive(settings.passive);
  Result result = operation(settings.client);
  CopyStatus(settings);
  Give(call, std::move(result));
}

void ReturnFlag(Call& call, bool flag) { call.ReturnInt(flag ? 1 : 0); }

void FtpConnect(Call& call) {
  FtpSettings& settings = Settings(call);
  settings.user = call.Text();
  settings.password = call.Text();
  const std::string host = call.Text();
  settings.port = call.LastText();
  if (!call.Ok() || settings.working) {
    call.ReturnInt(0);
    return;
  }
  ScopedValue<bool> working(settings.working, true);
  Program& program = call.program();
  settings.client.set_waiting({settings.timeout * 1000, PumpOf(program)});
  if (settings.client.connected()) settings.client.Quit();
  settings.client.set_passive(settings.passive);
  const bool connected = settings.client.Connect(
      {host, settings.port, settings.user, settings.password, settings.proxy_server, settings.proxy_port});
  CopyStatus(settings);
  ReturnFlag(call, connected);
}

void FtpSetProxy(Call& call) {
  FtpSettings& settings = Settings(call);
  settings.proxy_server = call.Text();
  settings.proxy_port = call.LastText();
  call.ReturnInt(1);
}

void FtpSetPassive(Call& call) {
  FtpSettings& settings = Settings(call);
  const int32_t flag = call.LastInt();
  ReturnFlag(call, settings.passive);
  if (call.Ok()) settings.passive = flag != 0;
}

void FtpSetBinary(Call& call) {
  FtpSettings& settings = Settings(call);
  const int32_t flag = call.LastInt();
  ReturnFlag(call, settings.binary);
  if (call.Ok()) settings.binary = flag != 0;
}

void FtpDisconnect(Call& call) {
  OnSession(call, int32_t{0}, [](network::FtpClient& client) { return client.Quit() ? 1 : 0; });
}

void FtpDownload(Call& call) {
  const std::string host_file = call.Text(), local_file = call.LastText();
  const bool binary = Settings(call).binary;
  OnSession(call, int32_t{0},
            [&](network::FtpClient& client) { return client.Get(host_file, local_file, binary) ? 1 : 0; });
}

void FtpUpload(Call& call) {
  const std::string local_file = call.Text(), host_file = call.LastText();
  const bool binary = Settings(call).binary;
  OnSession(call, int32_t{0},
            [&](network::FtpClient& client) { return client.Put(local_file, host_file, binary) ? 1 : 0; });
}

void FtpGetFileSize(Call& call) {
  const std::string file = call.LastText();
  OnSession(call, int32_t{-1}, [&](network::FtpClient& client) { return client.Size(file); });
}

void FtpDeleteFile(Call& call) {
  const std::string file = call.LastText();
  OnSession(call, int32_t{0}, [&](network::FtpClient& client) { return client.Dele(file) ? 1 : 0; });
}

void FtpRename(Call& call) {
  const std::string from = call.Text(), to = call.LastText();
  OnSession(call, int32_t{0}, [&](network::FtpClient& client) { return client.Rename(from, to) ? 1 : 0; });
}

void FtpListDir(Call& call) {
  const std::string file = call.LastText();
  if (file.empty()) {
    call.ReturnInt(0);
    return;
  }
  OnSession(call, int32_t{0}, [&](network::FtpClient& client) { return client.List(file) ? 1 : 0; });
}

void FtpGetDir(Call& call) {
  OnSession(call, std::string(), [](network::FtpClient& client) { return client.Pwd().value_or(""); });
}

void FtpSetDir(Call& call) {
  const std::string directory = call.LastText();
  OnSession(call, int32_t{0}, [&](network::FtpClient& client) { return client.Cwd(directory) ? 1 : 0; });
}

void FtpMakeDir(Call& call) {
  const std::string directory = call.LastText();
  OnSession(call, int32_t{0}, [&](network::FtpClient& client) { return client.Mkd(directory) ? 1 : 0; });
}

void FtpDeleteDir(Call& call) {
  const std::string directory = call.LastText();
  OnSession(call, int32_t{0}, [&](network::FtpClient& client) { return client.Rmd(directory) ? 1 : 0; });
}

constexpr Subcommand kSubcommands[] = {
    {"CONNECT", FtpConnect},     {"SETPROXY", FtpSetProxy},       {"SETPASSIVE", FtpSetPassive},
    {"SETBINARY", FtpSetBinary}, {"DISCONNECT", FtpDisconnect},   {"DOWNLOAD", FtpDownload},
    {"UPLOAD", FtpUpload},       {"GETFILESIZE", FtpGetFileSize}, {"DELETEFILE", FtpDeleteFile},
    {"RENAME", FtpRename},       {"LISTDIR", FtpListDir},         {"GETDIR", FtpGetDir},
    {"SETDIR", FtpSetDir},       {"MAKEDIR", FtpMakeDir},         {"DELETEDIR", FtpDeleteDir},
};

void DispatchFtp(Call& call) { DispatchSubcommand(call, "FTP.", kSubcommands); }

void VarFtpConnected(Call& call) { call.ReturnInt(Settings(call).connected ? 1 : 0); }
void VarFtpStatusCode(Call& call) { call.ReturnInt(Settings(call).status_code); }
void VarFtpStatusText(Call& call) { call.Return(Settings(call).reply_text); }

// At program end an open session is quit; nothing of the program runs while that waits.
void EndFtp(Program& program) {
  FtpSettings& settings = program.State<FtpSettings>();
  if (!settings.client.connected() || settings.working) return;
  settings.client.set_waiting({settings.timeout * 1000, nullptr});
  settings.client.Quit();
  settings.connected = false;
}

constexpr Function kFunctions[] = {{"FTP", DispatchFtp, Effect::Windows}};

constexpr SystemVariable kVariables[] = {
    {"%FTPCONNECTED", VarFtpConnected, Effect::None},
    {"%FTPSTATUS", VarFtpStatusCode, Effect::None},
    {"$FTPSTATUS", VarFtpStatusText, Effect::None},
};

}  // namespace

const Family kFtpFamily = {"FTP", {}, kFunctions, kVariables, {}, nullptr, EndFtp};

}  // namespace quendra
