/*
 * Workers share one mutex over next_, results_ and stopping_: each claims the next job index,
 * converts it outside the lock, stores its result and wakes every waiter on finished_. Wait blocks
 * until its own job's done flag is set; the destructor only stops new claims, so jobs already
 * taken finish before join returns.
 */
#include "banks/png_conversion_pool.h"

#include <algorithm>

#include "banks/media_convert.h"

namespace vornet {

PngConversionPool::PngConversionPool(std::vector<Job> jobs, unsigned threads)
    : jobs_(std::move(jobs)), results_(jobs_.size()) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Never more workers than jobs, so with no jobs no thread starts.
  threads = static_cast<unsigned>(std::min<size_t>(threads, jobs_.size()));
  for (unsigned k = 0; k < threads; ++k) workers_.emplace_back([this] { Work(); });
}

PngConversionPool::~PngConversionPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  for (std::thread& worker : workers_) worker.join();
}

void PngConversionPool::Work() {
  for (;;) {
    size_t index = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_ || next_ >= jobs_.size()) return;
      index = next_++;
    }
    std::string why;
    const bool ok = ConvertBmpToPng(jobs_[index].bmpPath, jobs_[index].pngPath, why);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      results_[index] = Result{true, ok, why};
    }
    finished_.notify_all();
  }
}

bool PngConversionPool::Wait(size_t index, std::string& why) {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] { return results_[index].done; });
  why = results_[index].why;
  return results_[index].ok;
}

}  // namespace vornet
