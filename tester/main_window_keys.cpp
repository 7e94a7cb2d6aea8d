// CTesterDlg in the exam room: answering by keyboard, reading aloud and full screen.

#include <wx/menu.h>
#include <wx/scrolbar.h>

#include <utility>

#include "platform/codepage.h"
#include "tester/command_ids.h"
#include "tester/main_window.h"

namespace vornet {
namespace {

struct KeyMeaning {
  PageKey key;
  int digit = 0;
};

// The page's meaning of a key pressed without Ctrl or Alt; none for every other key, which goes
// on to the menu and the accelerators.
std::optional<KeyMeaning> PageKeyOf(const wxKeyEvent& event) {
  const int modifiers = event.GetModifiers();
  if ((modifiers & ~wxMOD_SHIFT) != 0) return std::nullopt;
  const int code = event.GetKeyCode();
  if (code == WXK_TAB)
    return KeyMeaning{modifiers == wxMOD_SHIFT ? PageKey::BackTab : PageKey::Tab};
  if (modifiers != 0) return std::nullopt;
  if (code >= '1' && code <= '9') return KeyMeaning{PageKey::Digit, code - '0'};
  if (code >= WXK_NUMPAD1 && code <= WXK_NUMPAD9) {
    return KeyMeaning{PageKey::Digit, code - WXK_NUMPAD0};
  }
  switch (code) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
      return KeyMeaning{PageKey::Up};
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      return KeyMeaning{PageKey::Down};
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
    case WXK_NUMPAD_SPACE:
      return KeyMeaning{PageKey::Answer};
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
      return KeyMeaning{PageKey::Home};
    case WXK_END:
    case WXK_NUMPAD_END:
      return KeyMeaning{PageKey::End};
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
      return KeyMeaning{PageKey::PageUp};
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
      return KeyMeaning{PageKey::PageDown};
    default:
      return std::nullopt;
  }
}

}  // namespace

void CTesterDlg::OnCharHook(wxKeyEvent& event) {
  const std::optional<KeyMeaning> meaning = PageKeyOf(event);
  if (!meaning) {
    event.Skip();
    return;
  }
  KeyPressed(meaning->key, meaning->digit);
}

void CTesterDlg::KeyPressed(PageKey key, int digit) {
  KeyedPage page;
  page.highlight = hoverItem_;
  page.answerCount = run_.questionCount != 0 ? run_.answerCount : 0;
  page.pageHeight = pageHeight_;
  page.contentHeight = contentHeight_;
  const KeyOutcome outcome = PressKey(key, page, digit);
  if (outcome.answer) {
    // The same call as a click's release: one answer, one record in the log. The page that
    // follows has nothing highlighted, so a repeated key answers nothing more.
    AnswerChosen(run_, *outcome.answer);
    return;
  }
  if (outcome.scroll) {
    Scroll(*outcome.scroll, outcome.thumbPosition);
    return;
  }
  if (outcome.highlight == hoverItem_) return;
  previousHoverItem_ = hoverItem_;
  hoverItem_ = outcome.highlight;
  const int target =
      ScrollToShow(layout_.items[hoverItem_], scrollPos_, fontHeight_, pageHeight_, contentHeight_);
  if (target != scrollPos_) {
    scrollPos_ = target;
    scrollBar_->SetThumbPosition(scrollPos_);
  }
  HighlightChanged();
}

void CTesterDlg::ToggleReadingAloud() {
  readingAloud_ = !readingAloud_;
  GetMenuBar()->Check(tester_ids::kReadAloud, readingAloud_);
  if (!readingAloud_) {
    CancelSpeech();
    if (playingSpeech_) StopSound();
  } else if (run_.questionCount != 0) {
    Speak(run_.items[0].text);
  }
}

void CTesterDlg::ReadQuestionAgain() {
  if (run_.questionCount != 0) Speak(run_.items[0].text);
}

void CTesterDlg::ToggleFullScreen() {
  // The menu bar stays: F10 and Alt still reach it.
  ShowFullScreen(!IsFullScreen(), wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
  GetMenuBar()->Check(tester_ids::kFullScreen, IsFullScreen());
}

void CTesterDlg::StopSound() {
  CancelSpeech();
  player_->Stop();
  playingSpeech_ = false;
}

void CTesterDlg::PlaySound(const std::string& path) {
  CancelSpeech();
  player_->Play(path);
  playingSpeech_ = false;
}

void CTesterDlg::Speak(const std::string& cp1251) {
  if (cp1251.empty()) return;
  if (!speech_) {
    // The speech comes back on the synthesizer's thread; it is played on this one.
    speech_ = std::make_unique<BackgroundSpeech>([this](uint64_t ticket, SpeechSound sound) {
      CallAfter([this, ticket, sound = std::move(sound)]() mutable {
        SpeechReady(ticket, std::move(sound));
      });
    });
  }
  speechText_ = Cp1251ToUtf8(cp1251);
  speechTicket_ = speech_->Say(speechText_);
}

void CTesterDlg::SpeechReady(uint64_t ticket, SpeechSound sound) {
  if (ticket != speechTicket_) return;
  speechTicket_ = 0;
  player_->PlaySamples(sound.samples, sound.sampleRate);
  playingSpeech_ = true;
  lastSpokenText_ = speechText_;
}

void CTesterDlg::CancelSpeech() {
  if (speech_) speech_->Cancel();
  speechTicket_ = 0;
}

}  // namespace vornet
