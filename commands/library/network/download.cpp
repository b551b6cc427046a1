#include "commands/library/network/download.h"

#include <windows.h>

#include <wininet.h>

#include <cstring>
#include <optional>
#include <vector>

#include "common/win32/handles.h"

namespace quendra::network {
namespace {

using OwnedInternet = Owner<HINTERNET, InternetCloseHandle>;

constexpr DWORD kBlockSize = 0x8000;
constexpr char kUserAgent[] =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.7) Gecko/20070914 Firefox/2.0.0.7 Unit";

// An HTTP number the server sent, or nothing (no such header, or not HTTP at all).
std::optional<DWORD> HttpNumber(HINTERNET request, DWORD query) {
  DWORD value = 0, size = sizeof value, index = 0;
  if (!HttpQueryInfoA(request, query | HTTP_QUERY_FLAG_NUMBER, &value, &size, &index)) return std::nullopt;
  return value;
}

struct Parameter {
  std::shared_ptr<Download> download;
};

}  // namespace

bool Download::Start(const std::shared_ptr<Download>& download, std::string url, std::string file,
                     uint32_t& thread_id) {
  thread_id = 0;
  if (download->busy()) return false;
  download->busy_.store(true, std::memory_order_release);
  download->result_.clear();
  download->bytes_.store(0, std::memory_order_release);
  download->url_ = std::move(url);
  download->file_ = std::move(file);
  auto* parameter = new Parameter{download};
  DWORD id = 0;
  const HANDLE thread = CreateThread(nullptr, 0, Run, parameter, 0, &id);
  if (!thread) {
    delete parameter;
    download->bytes_.store(-1, std::memory_order_release);
    download->busy_.store(false, std::memory_order_release);
    return true;
  }
  CloseHandle(thread);  // nothing waits for the thread
  thread_id = id;
  return true;
}

std::string Download::TakeCreateFailure() {
  if (busy() || !create_failed_.exchange(false)) return {};
  return file_;
}

unsigned long __stdcall Download::Run(void* parameter) {
  const std::unique_ptr<Parameter> owned(static_cast<Parameter*>(parameter));
  owned->download->Work();
  return 0;
}

void Download::Work() {
  const std::string url = url_, file_name = file_;
  std::string text, result;
  int32_t bytes = -1;
  const OwnedInternet session(InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  const OwnedInternet request(session
                                  ? InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0,
                                                     INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)
                                  : nullptr);
  // An error page is no download: it is refused before the target file is touched.
  const auto status = request ? HttpNumber(request.get(), HTTP_QUERY_STATUS_CODE) : std::nullopt;
  if (request && (!status || *status < 400)) {
    const auto length = HttpNumber(request.get(), HTTP_QUERY_CONTENT_LENGTH);
    OwnedHandle file;
    DWORD io_result = 0;
    bool ok = true;
    if (!file_name.empty()) {
      file.reset(CreateFileA(file_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!file) {
        create_failed_.store(true);
        ok = false;
      }
    }
    int32_t count = 0;
    std::vector<char> block(kBlockSize);
    while (ok) {
      DWORD read = 0;
      if (!InternetReadFile(request.get(), block.data(), kBlockSize, &read)) {
        ok = false;
        break;
      }
      if (read == 0) break;
      count += static_cast<int32_t>(read);
      bytes_.store(count, std::memory_order_release);
      if (file) {
        DWORD written = 0;
        if (!WriteFile(file.get(), block.data(), read, &written, nullptr) || written != read) {
          io_result = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
          ok = false;
        }
      } else {
        // A text ends at its first NUL within each block.
        text.append(block.data(), strnlen(block.data(), read));
      }
    }
    // A body shorter than the server announced was cut off.
    if (ok && length && static_cast<DWORD>(count) < *length) ok = false;
    if (file) {
      const bool closed = CloseHandle(file.release()) != 0;
      if (!closed) {
        if (io_result == 0) io_result = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        ok = false;
      }
      // The first failed write or close is reported; a network failure leaves the text empty.
      if (io_result != 0)
        result = std::to_string(io_result);
      else if (ok)
        result.assign(1, '0');
    } else if (ok) {
      result = std::move(text);
    }
    if (ok) bytes = count;
  }
  result_ = std::move(result);
  bytes_.store(bytes, std::memory_order_release);
  busy_.store(false, std::memory_order_release);
}

}  // namespace quendra::network
