// DOWNLOADFILE and its three system variables. The download runs on its own thread; the interpreter
// thread only reads what the thread has finished. A target file that could not be created is reported
// here, on the interpreter thread, when the program next looks at the download.
#include <memory>
#include <string>

#include "commands/library/network/download.h"
#include "commands/library/network/network_families.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

struct DownloadState {
  // Shared with the thread, which may outlive the program.
  std::shared_ptr<network::Download> download = std::make_shared<network::Download>();
};

network::Download& Watch(Call& call) {
  network::Download& download = *call.State<DownloadState>().download;
  if (const std::string file = download.TakeCreateFailure(); !file.empty())
    call.Fail(ErrorCode::FileNotCreatable, file);
  return download;
}

void FnDownloadFile(Call& call) {
  const std::string url = call.More() ? call.Text() : call.LastText();
  const std::string file = call.HasArguments() ? call.LastText() : std::string();
  if (!call.Ok()) return call.ReturnLong(0);
  const auto& download = call.State<DownloadState>().download;
  Watch(call);
  uint32_t thread_id = 0;
  if (!network::Download::Start(download, url, file, thread_id)) {
    call.Fail(ErrorCode::DownloadActive);
    return call.ReturnLong(0);
  }
  call.ReturnLong(static_cast<int32_t>(thread_id));
}

void VarLoading(Call& call) { call.ReturnInt(Watch(call).busy() ? 1 : 0); }
void VarDownload(Call& call) { call.Return(Watch(call).result()); }
void VarBytesRead(Call& call) { call.ReturnLong(Watch(call).bytes()); }

constexpr Function kFunctions[] = {{"DOWNLOADFILE", FnDownloadFile, Effect::None}};

constexpr SystemVariable kVariables[] = {
    {"%LOADING", VarLoading, Effect::None},
    {"$DOWNLOAD", VarDownload, Effect::None},
    {"&BYTESREAD", VarBytesRead, Effect::None},
};

}  // namespace

const Family kDownloadFamily = {"DOWNLOAD", {}, kFunctions, kVariables, {}, nullptr, nullptr};

}  // namespace quendra
