#include "platform/ui/file_dialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "platform/ui/message_box.h"
#include "platform/ui/wx_text.h"

namespace vornet {
namespace {

wxString Caption(bool save) { return wxString::FromUTF8(save ? "Сохранить как" : "Открыть"); }

// Makes `path` the choice: absolute, in the system's encoding, and its folder the working folder.
void TakeChoice(wxFileName path, std::string& chosen) {
  path.MakeAbsolute();
  chosen = ToPath(path.GetFullPath());
  wxSetWorkingDirectory(path.GetPath());
}

void ShowFileNotFound(wxWindow* owner, const wxString& typed) {
  ShowMessage(owner,
              wxString::Format(wxString::FromUTF8("Файл %s не найден.\nПроверьте имя файла."),
                               wxFileName(typed).GetFullName()),
              kCaptionError, MessageIcon::Exclamation);
}

// The file that an open dialog takes for the name typed: the name itself when that file exists,
// otherwise the name with the default extension added when that one exists ("exam" opens
// "exam.qb"); empty when there is neither.
wxString ExistingFileToOpen(const wxString& typed, const wxString& defaultExtension) {
  if (typed.empty()) return wxString();
  if (wxFileName::FileExists(typed)) return typed;
  if (defaultExtension.empty()) return wxString();
  const wxString completed = typed + "." + defaultExtension;
  return wxFileName::FileExists(completed) ? completed : wxString();
}

}  // namespace

bool ChooseFileToOpen(wxWindow* parent, const FileDialogOptions& options, std::string& chosen,
                      int* chosenFilter) {
  wxFileName initial(FromPath(options.initialPath));
  for (;;) {
    // Without wxFD_FILE_MUST_EXIST: wxWidgets' own check refuses a typed "exam" (in English)
    // before the default extension could complete it. GTK's chooser itself returns any typed
    // name, so the check is made here, on the OK that closes the chooser.
    wxFileDialog dialog(parent, Caption(false), initial.GetPath(), initial.GetFullName(),
                        options.filter, wxFD_OPEN);
    dialog.SetFilterIndex(options.filterIndex);
    dialog.Bind(
        wxEVT_BUTTON,
        [&dialog, &options](wxCommandEvent& event) {
          if (!ExistingFileToOpen(dialog.GetPath(), options.defaultExtension).empty()) {
            event.Skip();  // the chooser closes
          } else {
            ShowFileNotFound(&dialog, dialog.GetPath());  // and it stays open
          }
        },
        wxID_OK);
    if (dialog.ShowModal() != wxID_OK) return false;
    const wxString typed = dialog.GetPath();
    const wxString found = ExistingFileToOpen(typed, options.defaultExtension);
    if (!found.empty()) {
      if (chosenFilter) *chosenFilter = dialog.GetFilterIndex();
      TakeChoice(wxFileName(found), chosen);
      return true;
    }
    // Closed with a name that is not there (or no longer): ask again, as the chooser does.
    ShowFileNotFound(parent, typed);
    initial.Assign(typed);
  }
}

bool ChooseFileToSave(wxWindow* parent, const FileDialogOptions& options, std::string& chosen,
                      int* chosenFilter) {
  const wxFileName initial(FromPath(options.initialPath));
  wxFileDialog dialog(parent, Caption(true), initial.GetPath(), initial.GetFullName(),
                      options.filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  dialog.SetFilterIndex(options.filterIndex);
  if (dialog.ShowModal() != wxID_OK) return false;
  const int filterIndex = dialog.GetFilterIndex();
  if (chosenFilter) *chosenFilter = filterIndex;
  wxString extension = options.defaultExtension;
  if (filterIndex >= 0 && static_cast<size_t>(filterIndex) < options.filterExtensions.size() &&
      !options.filterExtensions[filterIndex].empty()) {
    extension = options.filterExtensions[filterIndex];
  }
  wxFileName path(dialog.GetPath());
  if (!extension.empty() && !path.HasExt()) {
    path.SetExt(extension);
    // The dialog only asked about the name as typed; ask about the completed one too.
    if (path.FileExists() &&
        ShowMessage(parent,
                    wxString::Format(wxString::FromUTF8("Файл %s уже существует.\nЗаменить его?"),
                                     path.GetFullName()),
                    kCaptionConfirmation, MessageIcon::Question,
                    MessageButtons::OkCancel) != wxID_OK) {
      return false;
    }
  }
  TakeChoice(path, chosen);
  return true;
}

}  // namespace vornet
