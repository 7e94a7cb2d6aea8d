#pragma once
// Control ids of the question bank report window.

namespace vornet::bank_ids {

constexpr int kReportText = 1100;
constexpr int kSaveReport = 1101;

}  // namespace vornet::bank_ids
