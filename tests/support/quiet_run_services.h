#pragma once
// Run services that do nothing, for fuzz targets and benchmarks: fixed clocks, no window, and
// pictures that always decode to one size.

#include "tester/engine/run_services.h"

namespace vornet::testing {

class QuietRunServices : public RunServices {
 public:
  int64_t Now() override { return 1000000; }
  int64_t SteadyNow() override { return 1000; }
  void StopSound() override {}
  std::optional<PictureRef> DecodePicture(const std::string&) override {
    return PictureRef{0, 64, 64};
  }
  void RequestRelayout() override {}
  void RequestRedraw() override {}
  void StartTimer() override {}
  void StopTimer() override {}
  void ShowResultMessage(const std::string&) override {}
  void ResultsLogUnavailable() override {}
};

}  // namespace vornet::testing
