#pragma once
// The four bank readers. Each reads the file at `path` and hands every question to `sink` in
// file order, the settings when the format carries them, and writes media it finds to paths the
// sink gives. On bad input it returns false with a Russian message naming the file and the line
// (or the package entry) and what is wrong. None loads a DTD or external entity or reads
// anything outside the file or package.

#include <string>

#include "banks/bank_question.h"

namespace vornet {

bool ReadMoodleXml(const std::string& path, BankSink& sink, BankError& error);
bool ReadGift(const std::string& path, BankSink& sink, BankError& error);
bool ReadAiken(const std::string& path, BankSink& sink, BankError& error);
bool ReadQti(const std::string& path, BankSink& sink, BankError& error);

}  // namespace vornet
