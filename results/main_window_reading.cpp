// The main window's reading: logs and folders chosen by the user, F5, and the archive.

#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/textdlg.h>

#include "platform/ui/message_box.h"
#include "platform/ui/wx_text.h"
#include "results/main_window.h"
#include "results/read_progress.h"

namespace vornet {

namespace {

// A long list of damaged places is cut here; the rest is counted.
constexpr size_t kProblemsShown = 12;

// Turns UTF-8 bytes into a wxString for the Russian literals of this file.
wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

}  // namespace

// Several files may be chosen at once. Each is converted with ToPath and all go to OpenFiles
// together. Cancel leaves everything as it was.
void CResultsDlg::OnOpen(wxCommandEvent&) {
  wxFileDialog dialog(this, Utf8("Открыть"), wxString(), wxString(),
                      Utf8("Журналы результатов (Results.txt)|Results.txt;*.txt|"
                           "Все файлы (*.*)|*"),
                      wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  wxArrayString chosen;
  dialog.GetPaths(chosen);
  std::vector<std::string> paths;
  for (const wxString& path : chosen) paths.push_back(ToPath(path));
  OpenFiles(paths);
}

// lastFolder_ keeps the last folder chosen, so the next dialog opens there.
void CResultsDlg::OnOpenFolder(wxCommandEvent&) {
  // Without a folder to start in, GTK's chooser shows its "recent" list, where a typed path is
  // not taken; the working folder is where the teacher started the program.
  if (lastFolder_.empty()) lastFolder_ = ToPath(wxGetCwd());
  wxDirDialog dialog(this, Utf8("Папка с журналами Results.txt"), FromPath(lastFolder_),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  lastFolder_ = ToPath(dialog.GetPath());
  OpenFolder(lastFolder_);
}

void CResultsDlg::OnRefresh(wxCommandEvent&) { RefreshLogs(); }

void CResultsDlg::OnArchive(wxCommandEvent&) { ShowArchive(); }

// Every path is queued in reader_ and then read in one pass. An empty list returns before
// ReadLogs, so no progress bar appears.
void CResultsDlg::OpenFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  for (const std::string& path : paths) reader_.AddFile(path);
  ReadLogs(Utf8("Чтение журналов"));
}

// Reading happens only when the folder exists, AddFolder could list it (reported through
// `listed`), and at least one log was found. Each of the three failures has its own message.
void CResultsDlg::OpenFolder(const std::string& folder) {
  // GTK's chooser hands back a typed name even when no such folder exists.
  if (!wxDirExists(FromPath(folder))) {
    ShowMessage(this, Utf8("Папка " + folder + " не найдена."), kCaptionError,
                MessageIcon::Exclamation);
    return;
  }
  bool listed = true;
  const int found = reader_.AddFolder(folder, &listed);
  if (!listed) {
    ShowMessage(this, Utf8("Не удалось прочитать папку " + folder + "."), kCaptionError,
                MessageIcon::Stop);
    return;
  }
  if (found == 0) {
    ShowMessage(this, Utf8("В папке " + folder + " нет файлов Results.txt."), kCaptionWarning,
                MessageIcon::Exclamation);
    return;
  }
  ReadLogs(Utf8("Чтение журналов"));
}

// Reads again through reader_ whatever it was given before. Only the progress title differs from
// opening.
void CResultsDlg::RefreshLogs() { ReadLogs(Utf8("Обновление")); }

// runs_ keeps finished runs first (finishedCount_ of them) and the reader's pending runs after
// them. Each reading cuts the pending tail, adds the new finished runs, then appends the current
// pending ones.
void CResultsDlg::ReadLogs(const wxString& progressTitle) {
  std::vector<results::RunReport> read;
  results::RefreshSummary summary;
  {
    ReadProgress progress(this, progressTitle);
    summary =
        reader_.Refresh([&read](results::RunReport&& report) { read.push_back(std::move(report)); },
                        progress.Callback());
  }
  // Runs that were being written are replaced by the logs' present state.
  runs_.resize(finishedCount_);
  // All newly read reports are queued for the archive before AddRuns moves them, including any
  // that AddRuns then skips as duplicates.
  unarchived_.insert(unarchived_.end(), read.begin(), read.end());
  AddRuns(std::move(read));
  finishedCount_ = runs_.size();
  // Pending reports go after the finished ones and are not put into identities_, so the next
  // reading can replace them.
  for (results::RunReport& pending : reader_.PendingReports()) runs_.push_back(std::move(pending));
  StoreInArchive();
  UpdateViews();
  ShowProblems(summary.problems);
  if (summary.cancelled) {
    ShowMessage(this,
                Utf8("Чтение прервано. Прочитанное сохранено; остальное будет прочитано "
                     "при следующем обновлении (F5)."),
                kCaptionWarning, MessageIcon::Information);
  }
}

// The pending tail is cut first, so callers must append pending runs again afterwards. A run whose
// non-empty identity is already in identities_ is skipped, so a log read twice adds its runs once.
// Runs with an empty identity are always added.
void CResultsDlg::AddRuns(std::vector<results::RunReport> runs) {
  // Only finished runs are here (the pending ones come after them).
  runs_.resize(finishedCount_);
  for (results::RunReport& run : runs) {
    if (!run.identity.empty() && !identities_.insert(run.identity).second) continue;
    runs_.push_back(std::move(run));
  }
  finishedCount_ = runs_.size();
}

// The opened archive is cached in archive_. A failure shows a message and returns null without
// caching, so the next call tries again.
results::Archive* CResultsDlg::OpenArchive() {
  if (archive_) return archive_.get();
  std::string error;
  archive_ = results::Archive::Open(archiveLocation, error);
  if (!archive_) {
    ShowMessage(this,
                Utf8("Архив недоступен: " + error +
                     "\nПрочитанные попытки показаны в окне и будут сохранены в архив при "
                     "следующем чтении."),
                kCaptionError, MessageIcon::Stop);
  }
  return archive_.get();
}

// All of unarchived_ is stored in one transaction: Begin, Store for each run, then Commit. The
// first failure ends the loop. Success empties the queue; failure rolls back and keeps every run
// for the next reading.
void CResultsDlg::StoreInArchive() {
  if (unarchived_.empty()) return;
  results::Archive* archive = OpenArchive();
  if (!archive) return;
  std::string error;
  bool ok = archive->Begin(error);
  for (size_t k = 0; ok && k < unarchived_.size(); ++k) {
    bool stored = false;
    ok = archive->Store(unarchived_[k], stored, error);
  }
  if (ok) ok = archive->Commit(error);
  if (ok) {
    unarchived_.clear();
    return;
  }
  archive->Rollback();
  // The connection may be what failed: the next reading opens the archive again.
  archive_.reset();
  ShowMessage(this,
              Utf8("Не удалось сохранить попытки в архив: " + error +
                   "\nОни показаны в окне и будут сохранены при следующем чтении."),
              kCaptionError, MessageIcon::Stop);
}

// Unstored runs are written before loading, so the loaded list includes them. Pending runs are set
// aside because AddRuns cuts them, then put back at the end. Archived runs already on screen are
// skipped by identity.
void CResultsDlg::ShowArchive() {
  results::Archive* archive = OpenArchive();
  if (!archive) return;
  StoreInArchive();
  // A failed store resets archive_, so the check uses the member and not the local pointer.
  if (!archive_) return;
  std::vector<results::RunReport> stored;
  std::string error;
  if (!archive_->LoadRuns(std::nullopt, stored, error)) {
    archive_.reset();
    ShowMessage(this, Utf8("Не удалось прочитать архив: " + error), kCaptionError,
                MessageIcon::Stop);
    return;
  }
  std::vector<results::RunReport> pending(runs_.begin() + finishedCount_, runs_.end());
  AddRuns(std::move(stored));
  for (results::RunReport& run : pending) runs_.push_back(std::move(run));
  UpdateViews();
}

const char CResultsDlg::kArchiveSetting[] = "Archive";

// Cancel returns false and changes nothing. The entered text is trimmed, the cached connection is
// dropped so the next OpenArchive uses the new place, and the setting is written and flushed at
// once.
bool CResultsDlg::ChangeArchiveLocation() {
  wxTextEntryDialog dialog(
      this,
      Utf8("Архив: путь к файлу базы SQLite или адрес сервера PostgreSQL "
           "(postgresql://пользователь@сервер/база).\nПусто — архив в папке данных "
           "пользователя:\n" +
           results::DefaultArchivePath()),
      Utf8("Где хранить архив"), Utf8(archiveLocation));
  if (dialog.ShowModal() != wxID_OK) return false;
  archiveLocation = dialog.GetValue().Strip(wxString::both).utf8_string();
  archive_.reset();
  wxConfigBase* settings = wxConfigBase::Get();
  settings->Write(kArchiveSetting, Utf8(archiveLocation));
  settings->Flush();
  // The runs not yet stored go to the new place at once.
  StoreInArchive();
  return true;
}

void CResultsDlg::OnArchiveSettings(wxCommandEvent&) { ChangeArchiveLocation(); }

// At most kProblemsShown places are listed. For example, 15 problems give 12 lines followed by
// "... и ещё 3".
void CResultsDlg::ShowProblems(const std::vector<results::LogProblem>& problems) {
  if (problems.empty()) return;
  wxString text = Utf8("Некоторые журналы повреждены; все исправные отчёты прочитаны.\n");
  for (size_t k = 0; k < problems.size() && k < kProblemsShown; ++k) {
    text += "\n" + Utf8(problems[k].Message());
  }
  if (problems.size() > kProblemsShown) {
    text += wxString::Format(Utf8("\n... и ещё %zu"), problems.size() - kProblemsShown);
  }
  ShowMessage(this, text, kCaptionWarning, MessageIcon::Exclamation);
}

}  // namespace vornet
