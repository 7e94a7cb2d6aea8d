/*
 * Turns the arguments after the program's name into a CommandLine, or into nothing with a Russian
 * message in `error`. Each argument not starting with a dash, and every argument after "--", is a
 * file name; --from and --to take their format through TakeFormat, which may consume the next
 * argument. With --help or --version the file checks are skipped. Otherwise exactly two names are
 * required, and the output format comes from --to or else from the output's extension.
 */
#include "qbconvert/command_line.h"

namespace vornet::qbconvert {
namespace {

// Shown in the missing-value error and in the unknown-format error.
const char kFormatNames[] = "qb, moodlexml, gift, aiken, qti";

// The value of --from or --to, either "--to=gift" or "--to gift".
bool TakeFormat(const std::vector<std::string>& arguments, size_t& k, const std::string& option,
                std::optional<BankFormat>& format, std::string& error) {
  const std::string& argument = arguments[k];
  std::string value;
  // The "=" must follow the option name directly: for "--to=gift" the value is "gift". A bare
  // "--to" takes the next argument and advances `k`, so the caller's loop does not read that
  // argument again as a file name.
  if (argument.size() > option.size() && argument[option.size()] == '=') {
    value = argument.substr(option.size() + 1);
  } else if (k + 1 < arguments.size()) {
    value = arguments[++k];
  } else {
    // A bare option as the last argument has no value to take.
    error = "после " + option + " нужен формат (" + kFormatNames + ")";
    return false;
  }
  format = BankFormatFromName(value);
  if (!format) {
    error = "неизвестный формат «" + value + "»; форматы: " + kFormatNames;
    return false;
  }
  return true;
}

// True for the bare option or the option followed by "=", so "--top" does not count as "--to" and
// ends up as an unknown key.
bool IsOption(const std::string& argument, const std::string& option) {
  return argument == option || argument.rfind(option + "=", 0) == 0;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error) {
  CommandLine line;
  std::vector<std::string> files;
  std::optional<BankFormat> to;
  bool optionsEnded = false;
  for (size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    // A lone "-" is shorter than two characters and is therefore a file name, as is every argument
    // after "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (IsOption(argument, "--from")) {
      if (!TakeFormat(arguments, k, "--from", line.from, error)) return std::nullopt;
    } else if (IsOption(argument, "--to")) {
      if (!TakeFormat(arguments, k, "--to", to, error)) return std::nullopt;
    } else {
      error = "неизвестный ключ «" + argument + "»";
      return std::nullopt;
    }
  }
  // With --help or --version the file count is not checked, but an unknown key or a bad format has
  // already failed above.
  if (line.help || line.version) return line;

  if (files.size() != 2) {
    // With three or more names the message quotes the first extra one, files[2].
    error = files.size() < 2 ? "нужны два имени файла: что читать и куда писать"
                             : "лишний аргумент «" + files[2] + "»";
    return std::nullopt;
  }
  line.input = files[0];
  line.output = files[1];
  // An explicit --to wins over the extension.
  if (!to) to = BankFormatFromExtension(line.output);
  if (!to) {
    // The extension counts only after the last slash: "dir.v2/out" has none, "out.txt" has ".txt".
    // Only ".txt" and ".TXT" get the GIFT-or-Aiken hint; ".Txt" gets the general message.
    const std::string::size_type dot = line.output.rfind('.');
    const std::string::size_type slash = line.output.rfind('/');
    const std::string extension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash)
            ? std::string()
            : line.output.substr(dot);
    if (extension == ".txt" || extension == ".TXT") {
      error = "по расширению .txt не понять, GIFT это или Aiken: укажите --to gift или --to aiken";
    } else {
      error = "по имени «" + line.output +
              "» не понять формат вывода: дайте расширение .qb, .xml, .gift или .zip или "
              "укажите --to";
    }
    return std::nullopt;
  }
  line.to = *to;
  return line;
}

std::string UsageText() {
  return "Использование: qbconvert ВХОД ВЫХОД [--from ФОРМАТ] [--to ФОРМАТ]\n"
         "Переводит тест Vornet (.qb) или банк вопросов из одного формата в другой.\n"
         "\n"
         "ФОРМАТ: qb (тест Vornet), moodlexml (Moodle XML), gift (GIFT), aiken (Aiken),\n"
         "        qti (пакет IMS QTI 2.1).\n"
         "\n"
         "  --from ФОРМАТ  формат входного файла; без ключа он узнаётся по содержимому\n"
         "  --to ФОРМАТ    формат выходного файла; без ключа он узнаётся по расширению\n"
         "                 (.qb, .xml, .gift, .zip; для .txt ключ нужен)\n"
         "  --help         показать эту справку\n"
         "  --version      показать версию\n"
         "\n"
         "Перед записью тест проверяется, как перед сохранением в конструкторе.\n"
         "Отчёт о переносе выводится в стандартный поток ошибок. Выходной файл\n"
         "пишется только при успехе; прежний файл с тем же именем заменяется лишь тогда.\n"
         "Код выхода: 0 — успех, 1 — ошибка, 2 — неверная командная строка.\n"
         "\n"
         "Пример: qbconvert вопросы.xml экзамен.qb\n"
         "        qbconvert экзамен.qb экзамен.txt --to aiken\n";
}

}  // namespace vornet::qbconvert
