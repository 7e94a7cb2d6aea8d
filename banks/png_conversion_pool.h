#pragma once
// Converting many bitmaps to PNG on every core while the caller goes through them in order: the
// conversions are started ahead on worker threads, and Wait hands back each result once it is
// ready. Encoding PNG is what an export with pictures spends its time on.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vornet {

class PngConversionPool {
 public:
  struct Job {
    std::string bmpPath;
    std::string pngPath;
  };

  // Starts converting the jobs in order on up to `threads` workers (0: one per core).
  explicit PngConversionPool(std::vector<Job> jobs, unsigned threads = 0);
  // Stops taking new jobs and waits for those under way.
  ~PngConversionPool();
  PngConversionPool(const PngConversionPool&) = delete;
  PngConversionPool& operator=(const PngConversionPool&) = delete;

  // Waits for job `index`; false with a Russian reason when its picture was not converted.
  bool Wait(size_t index, std::string& why);

 private:
  struct Result {
    bool done = false;
    bool ok = false;
    std::string why;
  };
  void Work();

  std::vector<Job> jobs_;
  std::vector<Result> results_;
  size_t next_ = 0;
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<std::thread> workers_;
};

}  // namespace vornet
