#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace gallop::bench {

// A fixed set of io_contexts, each run by its own thread until Stop(); clients are spread over
// them by index.
class IoThreads {
  public:
    explicit IoThreads(int count);
    ~IoThreads();
    IoThreads(const IoThreads&) = delete;
    IoThreads& operator=(const IoThreads&) = delete;

    boost::asio::io_context& For(std::size_t index);
    void Run();
    void Stop();

  private:
    std::vector<std::unique_ptr<boost::asio::io_context>> contexts;
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guards;
    std::vector<std::thread> threads;
};

}  // namespace gallop::bench
