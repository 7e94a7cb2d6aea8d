/*
 * Default clocks and generator of RunServices, built on the C library and std::chrono. Calendar
 * seconds come from time, steady seconds are truncated from steady_clock, local time comes from
 * localtime_r, and srand and rand serve as the generator.
 */
#include "tester/engine/run_services.h"

#include <chrono>
#include <cstdlib>

namespace vornet {

int64_t RunServices::Now() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t RunServices::SteadyNow() {
  const auto sinceOrigin = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<int64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(sinceOrigin).count());
}

std::tm RunServices::LocalTime(int64_t calendarTime) {
  const std::time_t time = static_cast<std::time_t>(calendarTime);
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

void RunServices::Seed(unsigned seed) { std::srand(seed); }

int RunServices::Random() { return std::rand(); }

}  // namespace vornet
