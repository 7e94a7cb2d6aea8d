#pragma once
// Command and control ids of the creator. Controls keep their numbers. wxGTK refuses menu command
// ids from 32767 up, so every menu command is its classic number less 10000 (New 32780 is 22780
// here), and so is the standard help command (see help_book.h). The export and import dialogs
// have their own control ids in interchange/ui.

#include "platform/ui/help_book.h"

namespace vornet::creator_ids {

// Menu and accelerator commands.
constexpr int kAbout = 22773;
constexpr int kSave = 22774;
constexpr int kSaveAs = 22775;
constexpr int kLoad = 22776;
constexpr int kNew = 22780;
constexpr int kParameters = 22781;
constexpr int kCompile = 22784;
constexpr int kExit = 22786;
constexpr int kImport = 22787;
constexpr int kExport = 22788;
// Bound to Esc so that the key does nothing: no handler takes this command.
constexpr int kEscape = 22790;
constexpr int kMerge = 22792;
// The question bank commands, which have no classic numbers.
constexpr int kBankImport = 22793;
constexpr int kBankExport = 22794;
constexpr int kHelpContents = kCreatorHelpCommand;

// Main window controls.
constexpr int kQuestionList = 1023;
constexpr int kAnswerList = 1033;
constexpr int kAddAnswer = 1039;
constexpr int kEditAnswer = 1040;
constexpr int kDeleteAnswer = 1041;
constexpr int kAddQuestion = 1042;
constexpr int kEditQuestion = 1043;
constexpr int kDeleteQuestion = 1044;

// Question dialog.
constexpr int kQuestionText = 1023;
constexpr int kQuestionPicture = 1046;
constexpr int kQuestionSound = 1047;
constexpr int kQuestionBrowsePicture = 1030;
constexpr int kQuestionBrowseSound = 1031;

// Answer dialog.
constexpr int kAnswerText = 1042;
constexpr int kAnswerPicture = 1043;
constexpr int kAnswerSound = 1044;
constexpr int kAnswerBrowsePicture = 1053;
constexpr int kAnswerBrowseSound = 1054;
constexpr int kAnswerAccuracy = 1025;

// Compile dialog: the four result labels, in row order.
constexpr int kCompileResult1 = 1062;
constexpr int kCompileResult2 = 1063;
constexpr int kCompileResult3 = 1064;
constexpr int kCompileResult4 = 1065;

// About box.
constexpr int kAboutOpenPage = 1089;

// New-test dialog and the "Название" page of the parameters sheet.
constexpr int kName = 1000;
constexpr int kDescription = 1001;
constexpr int kPassword = 1002;
constexpr int kConfirmation = 1003;

// The "Другие" page of the parameters sheet.
constexpr int kTestTimeLimited = 1003;
constexpr int kTestMinutes = 1004;
constexpr int kQuestionTimeLimited = 1005;
constexpr int kQuestionMinutes = 1006;
constexpr int kShuffleQuestions = 1036;
constexpr int kShuffleAnswers = 1037;
constexpr int kQuestionsToAsk = 1048;
constexpr int kAnswersToOffer = 1049;

// The password prompt.
constexpr int kEnteredPassword = 1042;

}  // namespace vornet::creator_ids
