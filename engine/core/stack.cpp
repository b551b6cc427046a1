#include "engine/core/stack.h"

#include <pthread.h>

#include <exception>

namespace quendra {
namespace {

struct Job {
  const std::function<void(size_t)>* body;
  size_t bytes;
  std::exception_ptr failure;
};

void* Start(void* argument) {
  auto* job = static_cast<Job*>(argument);
  try {
    (*job->body)(job->bytes);
  } catch (...) {
    job->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void RunOnLargeStack(const std::function<void(size_t)>& body, size_t bytes) {
  Job job{&body, bytes, nullptr};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_t thread;
  const bool sized = pthread_attr_setstacksize(&attributes, bytes) == 0;
  if (!sized || pthread_create(&thread, &attributes, Start, &job) != 0) {
    pthread_attr_destroy(&attributes);
    body(size_t{1} << 20);  // no thread of our own: the caller's stack, with a cautious budget
    return;
  }
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace quendra
