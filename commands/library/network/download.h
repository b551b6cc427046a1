// The background download: one worker thread reads a URL through WinINet into a file or into a text
// while the program goes on. The thread and the program share one Download; the program reads it only
// through the accessors below, which never touch the text while the thread may still write it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace quendra::network {

class Download {
 public:
  // Starts the thread for url (file empty: into the text). False when one runs already. The thread
  // keeps the Download alive, so the program may end before it does.
  static bool Start(const std::shared_ptr<Download>& download, std::string url, std::string file,
                    uint32_t& thread_id);

  bool busy() const { return busy_.load(std::memory_order_acquire); }
  // Bytes read so far; -1 after a failure.
  int32_t bytes() const { return bytes_.load(std::memory_order_acquire); }
  // The downloaded text, or "0" (or the first failed write's code) after a download into a file; empty
  // while the thread runs.
  std::string result() const { return busy() ? std::string() : result_; }
  // The target file that could not be created, once, after the thread has ended; else empty.
  std::string TakeCreateFailure();

 private:
  static unsigned long __stdcall Run(void* parameter);
  void Work();

  std::atomic<bool> busy_ = false;
  std::atomic<int32_t> bytes_ = 0;
  std::atomic<bool> create_failed_ = false;
  // Written by the program only while not busy, by the thread only while busy.
  std::string url_, file_, result_;
};

}  // namespace quendra::network
