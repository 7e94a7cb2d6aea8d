// Loading a full test (1024 questions of 16 variants) into the creator's main window and listing
// it, against the model's read alone. Needs a display: run under xvfb-run.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "creator/main_window.h"
#include "model/document.h"
#include "model/qb_file.h"
#include "tests/support/qb_builder.h"

namespace {

using vornet::testing::QbBuilder;

// Texts of ordinary length; with `pictureBytes` > 0 every question carries a picture.
std::string FullTestFile(size_t pictureBytes) {
  QbBuilder file;
  // The count written after the header must equal the number of questions the loop below writes.
  file.Header("Benchmark", "", "", {0, 0, 0, 0, 0, 0, 10, 4}).I16(vornet::kMaxQuestions);
  for (int q = 0; q < vornet::kMaxQuestions; ++q) {
    file.Str("Question number " + std::to_string(q) + " of the full benchmark test, asked here?");
    // Each picture is pictureBytes copies of the byte q, so with 4096 every question adds 4 KiB of
    // media.
    if (pictureBytes > 0) {
      file.Media(std::string(pictureBytes, static_cast<char>(q)));
    } else {
      file.NoMedia();
    }
    // After the second empty media slot comes the variant count. Each variant is a text, a byte
    // that is 100 for the first variant and 0 for the others, and two empty media slots.
    file.NoMedia().U8(vornet::kMaxAnswers);
    for (int j = 0; j < vornet::kMaxAnswers; ++j) {
      file.Str("Answer variant " + std::to_string(j) + " of question " + std::to_string(q))
          .U8(j == 0 ? 100 : 0)
          .NoMedia()
          .NoMedia();
    }
  }
  return file.Bytes();
}

std::string WriteBenchFile(const std::string& name, const std::string& bytes) {
  // The name is fixed, so each call rewrites the same file in the temp folder.
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  return path;
}

void LoadAndList(benchmark::State& state, size_t pictureBytes) {
  const std::string path = WriteBenchFile("vornet-bench-full.qb", FullTestFile(pictureBytes));
  auto doc = std::make_unique<vornet::TestDocument>();
  // The window is built once and reused, so each iteration times only LoadTest and the listing,
  // not the window's construction.
  auto* window = new vornet::CMainDlg(*doc);
  for (auto _ : state) {
    window->LoadTest(path);
    // A list that lacks questions means the load failed; the benchmark stops instead of timing a
    // short list.
    if (window->QuestionList()->GetCount() != vornet::kMaxQuestions) {
      state.SkipWithError("the test was not listed");
      break;
    }
  }
  // The window is deleted before doc's unique_ptr frees the document it was built on.
  delete window;
  std::filesystem::remove(path);
}

void ModelReadOnly(benchmark::State& state, size_t pictureBytes) {
  const std::string path = WriteBenchFile("vornet-bench-model.qb", FullTestFile(pictureBytes));
  auto doc = std::make_unique<vornet::TestDocument>();
  for (auto _ : state) {
    // Each iteration starts from a reset document and times one full read of the file, with no
    // window work.
    vornet::ResetTest(*doc);
    doc->testFilePath = path;
    if (vornet::LoadTestFile(*doc, doc->testFilePath, false) != vornet::FileResult::kOk) {
      state.SkipWithError("the test was not read");
      break;
    }
  }
  vornet::ResetTest(*doc);
  std::filesystem::remove(path);
}

// Both pairs use the same data, so LoadAndList minus ModelReadOnly shows the window's share of the
// time.
BENCHMARK_CAPTURE(LoadAndList, texts_only, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndList, with_4k_picture_per_question, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModelReadOnly, texts_only, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModelReadOnly, with_4k_picture_per_question, 4096)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp {
 public:
  // Registers the image and XRC resource handlers once, before any benchmark builds a window.
  bool OnInit() override {
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    return true;
  }
};

}  // namespace

// Defines the app object without a main, because main below starts wxWidgets by hand.
wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  // Google Benchmark removes its own flags from argc/argv first, so wxWidgets sees only what is
  // left.
  benchmark::Initialize(&argc, argv);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "wxWidgets could not start (no display?)\n");
    return 1;
  }
  // Sends log messages to stderr. SetActiveTarget returns the previous target, which is deleted
  // here.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  benchmark::RunSpecifiedBenchmarks();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
