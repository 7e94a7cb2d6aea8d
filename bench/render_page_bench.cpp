// One full drawing of the test page into the off-screen bitmap: a question with a picture and
// sixteen offered answers, at the window's starting size. The run timer redraws the page every
// second, and every hover change redraws it too. Needs a display (run it under xvfb-run).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/bench_support.h"
#include "model/qb_file.h"
#include "platform/codepage.h"
#include "tester/main_window.h"

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();  // the window's menu comes from a template
    return true;
  }
};

// A test of one question with a picture and sixteen variants, both time limits set.
std::string WriteFullPageTest(const vornet::bench::ScratchDir& dir) {
  wxImage picture(320, 200);
  picture.SetRGB(wxRect(0, 0, 320, 200), 90, 140, 220);
  if (!picture.SaveFile(dir.File("picture.bmp"), wxBITMAP_TYPE_BMP)) std::abort();
  auto doc = std::make_unique<vornet::TestDocument>();
  doc->testSettings.testTimeLimited = 1;
  doc->testSettings.testMinutes = 10;
  doc->testSettings.questionTimeLimited = 1;
  doc->testSettings.questionMinutes = 2;
  vornet::AddQuestion(
      *doc,
      vornet::Utf8ToCp1251("Какой из приведённых ниже вариантов правильно описывает движение тела, "
                           "брошенного под углом к горизонту, если сопротивлением воздуха можно "
                           "пренебречь?"),
      dir.File("picture.bmp"), "");
  for (int k = 1; k <= 16; ++k) {
    vornet::AddAnswer(
        *doc, 0,
        vornet::Utf8ToCp1251("Вариант ответа номер " + std::to_string(k) + ": по параболе"), "", "",
        k == 1 ? 100 : 0);
  }
  const std::string path = dir.File("page.qb");
  if (vornet::SaveTestFile(*doc, path) != vornet::FileResult::kOk) std::abort();
  return path;
}

// The window with the test's question on the page, its time bars part run out.
vornet::CTesterDlg* MakeWindowWithFullPage(const vornet::bench::ScratchDir& dir) {
  auto* window = new vornet::CTesterDlg();
  window->Show();
  vornet::TestRun& run = window->Run();
  if (vornet::OpenTestForRun(run, WriteFullPageTest(dir)) != vornet::FileResult::kOk) std::abort();
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());  // where the question's media are staged
  vornet::SeekQuestion(run, 0);
  vornet::PrepareQuestion(run);
  std::filesystem::current_path(previous);
  run.testElapsed = 100;
  run.questionElapsed = 30;
  return window;
}

void BM_RenderPage(benchmark::State& state) {
  vornet::bench::ScratchDir dir;
  vornet::CTesterDlg* window = MakeWindowWithFullPage(dir);
  const wxSize client = window->Page()->GetClientSize();
  for (auto _ : state) window->RenderPage(client.GetWidth(), client.GetHeight());
  state.counters["width"] = client.GetWidth();
  state.counters["height"] = client.GetHeight();
  delete window;
}
BENCHMARK(BM_RenderPage)->Unit(benchmark::kMillisecond);

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
