#pragma once
// Builds the bytes of a .qb test file field by field through the file codec's own writers, so
// tests can make exact, odd or damaged files (negative lengths, counts past the capacities,
// truncations) without going through the creator's save. The tests of the layout itself compare
// with bytes written out by hand.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/qb_format.h"

namespace vornet::testing {

class QbBuilder {
 public:
  QbBuilder& Raw(const std::string& bytes) {
    return Put([&](BinaryWriter& out) { out.Bytes(bytes); });
  }
  QbBuilder& Magic() { return Raw(std::string(kTestFileMagic, kTestFileMagicSize)); }
  QbBuilder& U8(uint8_t v) {
    return Put([&](BinaryWriter& out) { out.U8(v); });
  }
  // Any count, a negative one included: damaged files are made with it.
  QbBuilder& I16(int16_t v) {
    return Put([&](BinaryWriter& out) { out.I16(v); });
  }
  QbBuilder& U32(uint32_t v) {
    return Put([&](BinaryWriter& out) { out.U32(v); });
  }
  QbBuilder& Str(const std::string& text) {
    return Put([&](BinaryWriter& out) { WriteText(out, text); });
  }
  QbBuilder& NoMedia() {
    return Put([](BinaryWriter& out) { WriteNoMedia(out); });
  }
  QbBuilder& Media(const std::string& data) {
    return Put([&](BinaryWriter& out) { WriteMediaBytes(out, data); });
  }
  // Magic, the three strings and the eight settings words, in the order of `settings`; the
  // question count follows separately.
  QbBuilder& Header(const std::string& name, const std::string& description,
                    const std::string& password, std::initializer_list<int16_t> settings) {
    QbHeader header;
    header.info = {name, description, password};
    const auto words = SettingsWordsInFileOrder(header.settings);
    int written = 0;
    for (int16_t word : settings) *words[written++] = word;
    std::string bytes;
    {
      BinaryWriter out(bytes);
      WriteHeader(out, header);
    }
    // The header's own question count is left off: tests write the count they need.
    bytes.resize(bytes.size() - 2);
    return Raw(bytes);
  }
  // A question record without media whose variants have no media.
  QbBuilder& PlainQuestion(const std::string& text,
                           std::initializer_list<std::pair<std::string, uint8_t>> answers) {
    Question question;
    question.text = text;
    question.answerCount = static_cast<uint8_t>(answers.size());
    int index = 0;
    for (const auto& [answer, accuracy] : answers) {
      question.answers[index].text = answer;
      question.answers[index++].accuracy = accuracy;
    }
    return Put([&](BinaryWriter& out) { WriteQuestionRecord(out, question); });
  }

  const std::string& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }

 private:
  template <typename Write>
  QbBuilder& Put(Write write) {
    BinaryWriter out(bytes_);
    write(out);
    return *this;
  }

  std::string bytes_;
};

}  // namespace vornet::testing
