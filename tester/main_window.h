#pragma once
// CTesterDlg: the tester's one window. It draws the page of the question on screen (the
// question, its picture and the offered answers, centred one under another, and two time bars
// along the bottom) into a screen-sized off-screen bitmap and copies it to the window in one
// block. The pointer highlights an answer and plays its sound; a click answers. The keys share
// that highlight and answer as a click does (main_window_keys.cpp). The menu opens a test through
// the file, description and candidate dialogs, changes the page font, reads the page aloud, shows
// the page on the whole screen, and shows the help and the About box.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/background_speech.h"
#include "platform/ui/help_book.h"
#include "platform/wave_player.h"
#include "tester/engine/keyboard_highlight.h"
#include "tester/engine/page_layout.h"
#include "tester/engine/run.h"
#include "tester/window_services.h"

namespace vornet {

// What a test may replace: the wave player, the two clocks, and the way the program ends when
// the results log cannot be opened.
struct TesterWindowOptions {
  std::unique_ptr<WavePlayer> player;    // default: a real WavePlayer
  std::function<int64_t()> clock;        // calendar seconds; default: the system's calendar time
  std::function<int64_t()> steadyClock;  // elapsed times; default: std::chrono::steady_clock
  std::function<void()> endProgram;      // default: ends the process with exit code 0
};

class CTesterDlg : public wxFrame, private RunWindow {
 public:
  explicit CTesterDlg(TesterWindowOptions options = {});
  ~CTesterDlg() override;

  // Commands.
  void OpenTest();    // "&Открыть..." (F3)
  void ChooseFont();  // "&Шрифт..."
  void ShowAbout();   // "О &Программе"
  void ShowHelp();    // "&Содержание" (F1)
  // "&Читать вслух" (F7): each new question is read aloud, then the variant the highlight moves
  // to (its own sound instead, when it has one). Lasts until the program ends.
  void ToggleReadingAloud();
  // "&Во весь экран" (F11): the page and the time bars fill the screen, without a title bar; the
  // menu stays. Lasts until the program ends.
  void ToggleFullScreen();
  // Ctrl+R: reads the question on the page aloud again.
  void ReadQuestionAgain();
  bool ReadingAloud() const { return readingAloud_; }

  // Draws the page for a client area of `width` × `height` pixels into the off-screen bitmap.
  void RenderPage(int width, int height);
  // The page's content or font changed: back to the top, draw, and set the scroll bar.
  void Relayout() override;
  // Draws the page and copies it to the window now.
  void Redraw() override;

  // Pointer and scrolling, in the page's client coordinates. A click answers the variant under
  // the release, and only when the button went down on the same page: a double click answers one
  // question, not blindly the next one too.
  void PointerMoved(int y);
  void LeftButtonPressed();
  // The second press of a double click, which GTK sends in place of the plain press.
  void LeftButtonDoubleClicked();
  void LeftButtonReleased(int y);
  void Scroll(ScrollCode code, int thumbPosition = 0);
  void WheelTurned(int wheelDelta);
  // A key of the page (keyboard_highlight.h); `digit` with PageKey::Digit.
  void KeyPressed(PageKey key, int digit = 0);

  // The run timer ticked.
  void RunTimerTick();

  const TestRun& Run() const { return run_; }
  // Benchmarks set up a page through the engine's own functions on the window's run.
  TestRun& Run() { return run_; }
  wxWindow* Page() const { return page_; }
  wxScrollBar* PageScrollBar() const { return scrollBar_; }
  // A copy of the client-sized part of the off-screen page, as last drawn.
  wxImage PageSnapshot();
  const PageLayout& Layout() const { return layout_; }
  const wxString& FontFace() const { return fontFace_; }
  int FontHeight() const { return fontHeight_; }
  int ScrollPos() const { return scrollPos_; }
  int PageHeight() const { return pageHeight_; }
  int ContentHeight() const { return contentHeight_; }
  int HoverItem() const { return hoverItem_; }
  // How many times the page has been drawn.
  int RenderCount() const { return renderCount_; }
  bool RunTimerRunning() const { return runTimer_.IsRunning(); }
  HelpBook& Help() { return help_; }
  // The text (UTF-8) whose synthesised speech was last handed to the player.
  const std::string& LastSpokenText() const { return lastSpokenText_; }

 private:
  // What the run's services ask of the window.
  wxWindow* MessageParent() override { return this; }
  void StopSound() override;
  void StartRunTimer() override { runTimer_.Start(1000); }
  void StopRunTimer() override { runTimer_.Stop(); }
  void ForgetHover() override;
  void EndProgram() override { endProgram_(); }

  void BuildMenu();
  void BindEvents();
  void OnClose(wxCloseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void CopyToWindow(wxDC& target);
  // Sets the scroll bar to the page's height, showing it only while the page is taller than the
  // window.
  void SetPageScrollBar();
  // The open chain for a chosen file; false when the candidate asked for another file.
  bool OpenChosenFile(const std::string& path);
  // The hover item became `item` (by the pointer or a key): the highlight is drawn and the item
  // sounds (its own sound, or its text when reading aloud).
  void HighlightChanged();
  // The keys of the page, before the menu's accelerators see them.
  void OnCharHook(wxKeyEvent& event);
  // Plays a staged sound file, instead of any speech.
  void PlaySound(const std::string& path);
  // Reads a Windows-1251 text aloud in the background, cutting off whatever sounds.
  void Speak(const std::string& cp1251);
  // Synthesised speech came back from the background; plays it unless something newer asked.
  void SpeechReady(uint64_t ticket, SpeechSound sound);
  void CancelSpeech();

  std::unique_ptr<WavePlayer> player_;
  std::function<void()> endProgram_;
  WindowServices services_;
  TestRun run_;

  wxWindow* page_ = nullptr;  // the self-drawn client area
  wxScrollBar* scrollBar_ = nullptr;
  wxBitmap backBuffer_;
  wxSize renderedSize_;  // the client size the off-screen page was last drawn for
  wxMemoryDC backDc_;
  wxTimer runTimer_;
  HelpBook help_;

  wxString fontFace_ = "Arial";
  int fontHeight_ = 29;
  int scrollPos_ = 0;
  int pageHeight_ = 0;
  int contentHeight_ = 0;
  int hoverItem_ = 0;
  int previousHoverItem_ = 0;
  // The page (the run's pageNumber) the left button went down on, while it is down.
  std::optional<uint32_t> pressPage_;
  // The pages of the last two presses: the first press of a double click is one of them.
  std::optional<uint32_t> lastPressPage_;
  std::optional<uint32_t> earlierPressPage_;
  PageLayout layout_;
  int renderCount_ = 0;
  // The page (the run's pageNumber) last laid out: a new one starts with nothing highlighted.
  uint32_t shownPage_ = 0;

  bool readingAloud_ = false;
  std::unique_ptr<BackgroundSpeech> speech_;  // started with the first text read
  uint64_t speechTicket_ = 0;                 // the speech wanted now; 0 for none
  std::string speechText_;                    // its text, UTF-8
  bool playingSpeech_ = false;                // the player's last sound was speech
  std::string lastSpokenText_;
};

}  // namespace vornet
