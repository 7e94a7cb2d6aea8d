// The progress window of a long import or export: nothing for a short moment, then a window
// that follows the work, and "Отмена" that makes the work's callback answer false from then on.

#include "banks/ui/bank_progress_window.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

namespace vornet::testing {
namespace {

TEST(BankProgressWindowTest, AppearsAfterAMomentAndCancelStopsTheWork) {
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
  {
    BankProgressWindow progress(owner, wxString::FromUTF8("Импорт банка вопросов"), 50);
    const BankProgress callback = progress.Callback();
    EXPECT_TRUE(callback(10, 100));
    EXPECT_EQ(progress.Dialog(), nullptr) << "shown before the moment passed";

    wxMilliSleep(80);
    EXPECT_TRUE(callback(50, 100));
    ASSERT_NE(progress.Dialog(), nullptr);
    EXPECT_EQ(progress.Dialog()->GetTitle().utf8_string(), "Импорт банка вопросов");
    EXPECT_EQ(progress.Dialog()->GetValue(), 500);
    EXPECT_TRUE(callback(100, 100)) << "the end is not a cancel";
    EXPECT_TRUE(progress.Dialog()->IsShown()) << "the window stays until the work returns";

    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    progress.Dialog()->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_FALSE(callback(60, 100));
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_FALSE(callback(70, 100));
  }
  owner->Destroy();
}

}  // namespace
}  // namespace vornet::testing
