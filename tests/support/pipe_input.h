// Bytes served through a pipe, which can be read only once, with the name of its reading end: a thread
// writes them while the test reads.
#pragma once

#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

namespace yorvane::testing {

class TPipeInput {
 public:
  explicit TPipeInput(std::string bytes) : bytes_(std::move(bytes)) {
    std::signal(SIGPIPE, SIG_IGN);  // a reader that stops early ends the write with an error, not the process
    if (::pipe(fds_) != 0) return;
    writer_ = std::thread([this] {
      for (std::size_t done = 0; done < bytes_.size();) {
        const ssize_t wrote = ::write(fds_[1], bytes_.data() + done, bytes_.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
      }
      ::close(fds_[1]);
    });
  }
  ~TPipeInput() {
    if (writer_.joinable()) {
      ::close(fds_[0]);  // a reader that stopped early must not leave the writer waiting
      writer_.join();
    }
  }
  TPipeInput(const TPipeInput&) = delete;
  TPipeInput& operator=(const TPipeInput&) = delete;

  // The name under which the reading end opens: /proc/self/fd/N, as a shell's <(...) gives.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fds_[0]); }

 private:
  std::string bytes_;
  int fds_[2] = {-1, -1};
  std::thread writer_;
};

}  // namespace yorvane::testing
