#include "settings/setup.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "console/console.h"
#include "console/item_reader.h"
#include "machine/errors.h"
#include "records/uri_password.h"
#include "records/year_store.h"
#include "settings/settings.h"
#include "settings/settings_writer.h"
#include "text/ascii_text.h"
#include "text/visible_text.h"

namespace blotbook::settings {
namespace {

constexpr std::string_view settings_file_name = "BLOTBOOK.DEF";

// The input ended before an answer.
struct InputEnded {};

// Every line it writes shows its controls as escapes: a directory's name, a typed answer or
// a file system's message could otherwise set the terminal's title or clear it.
class Dialogue {
 public:
  Dialogue(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // Writes `text`, each of its lines made visible, its line ends kept.
  void say(std::string_view text) {
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      out_ << text::visible_text(text.substr(0, end)) << '\n';
      text.remove_prefix(end + 1);
    }
    out_ << text::visible_text(text) << std::flush;
  }

  // One answer line, without its line end.
  std::string ask(std::string_view question) {
    say(question);
    std::string line;
    if (!std::getline(in_, line)) throw InputEnded{};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // A text item, asked again until the settings file can hold it as typed.
  std::string ask_item(std::string_view question, std::string_view empty_answer = {}) {
    for (;;) {
      std::string answer = ask(question);
      if (answer.empty()) answer = empty_answer;
      const auto written = settings_item(answer);
      if (std::holds_alternative<std::string>(written)) return answer;
      refuse(std::get<ItemRefusal>(written).reason);
    }
  }

  void refuse(std::string_view reason) { say("  Not taken: " + std::string(reason) + ".\n"); }

 private:
  std::istream& in_;
  std::ostream& out_;
};

int ask_colour_flag(Dialogue& dialogue) {
  for (;;) {
    const std::string answer = dialogue.ask("Colour display (1) or monochrome (0) [1]: ");
    if (answer.empty()) return 1;
    const console::WholeNumberAnswer number = console::whole_number_item(answer);
    if (number.kind == console::WholeNumberAnswer::Kind::number) return number.number;
    dialogue.refuse("give a whole number, 1 for colour or 0 for monochrome");
  }
}

// The folder of the year files as a prefix of their names, ending with a separator; or
// the connection URI of the department's database, which names no password.
std::string ask_data_path(Dialogue& dialogue, const machine::HostFiles& files) {
  for (;;) {
    std::string path = dialogue.ask_item(
        "A folder, or the department's database as postgresql://user@host/database.\n"
        "Data path, the folder of the year files (empty for this directory): ");
    if (path.empty()) return path;
    if (records::is_database_uri(path)) {
      if (!records::uri_holds_password(path)) return path;
      dialogue.refuse(
          "the URI holds a password: keep it in ~/.pgpass (or the file PGPASSFILE names)");
      continue;
    }
    const char last = path.back();
    if (last != '\\' && last != '/' && last != ':') path += '/';
    if (!std::holds_alternative<std::string>(settings_item(path))) continue;
    if (files.directory_exists(path + "ARREST00.DAT")) return path;
    dialogue.refuse("there is no such folder (" + path + ")");
  }
}

// What trying the database showed, said; the settings are written whatever it was.
void say_database_trial(Dialogue& dialogue, const DatabaseTrial& try_database,
                        std::string_view uri) {
  dialogue.say("Trying the department's database...\n");
  const auto show_waiting = [&dialogue](bool waiting) {
    if (waiting) dialogue.say("  Waiting for its answer -- Ctrl-C ends the set-up.\n");
  };
  std::string failure;
  // A database that does not answer stops blotbook at its first operation; a module it cannot
  // load, or a URI it cannot read, stops it as it starts.
  std::string stops = "ends at its first operation";
  try {
    const records::DatabaseProbe probe = try_database(uri, show_waiting);
    if (!probe.ignored_password_file.empty())
      dialogue.say("Note: " + probe.ignored_password_file + ".\n");
    if (probe.answered) {
      dialogue.say("The database answered, with the BLOTBOOK schema of this program's version.\n");
      return;
    }
    failure = "The database did not answer as blotbook needs: " + probe.reason;
  } catch (const machine::FatalError& error) {
    failure = "The database was not tried: " + std::string(error.what()) +
              (error.concerning().empty() ? "" : ": " + error.concerning());
    stops = "stops as it starts";
  }
  dialogue.say(failure +
               ".\nThe data path is kept all the same: until that is put right, blotbook " + stops +
               ".\n");
}

bool may_write_over(Dialogue& dialogue, const machine::HostFiles& files,
                    const std::filesystem::path& path) {
  if (!files.exists(settings_file_name)) return true;
  const std::string answer =
      text::upper(dialogue.ask(path.string() + " already exists. Write over it? (yes/no) "));
  return answer == "YES" || answer == "Y";
}

bool same(const Settings& a, const Settings& b) {
  return a.colour_flag == b.colour_flag && a.reserved == b.reserved &&
         a.owner_second_part == b.owner_second_part && a.owner_first_part == b.owner_first_part &&
         a.data_path == b.data_path && a.installation_date == b.installation_date;
}

}  // namespace

int run_setup(std::istream& in, std::ostream& out, const machine::HostFiles& files,
              std::string_view today, const DatabaseTrial& try_database) {
  Dialogue dialogue(in, out);
  // An existing file is found whatever the case of its name, and written over in place.
  const std::filesystem::path path = files.exists(settings_file_name)
                                         ? files.resolve(settings_file_name)
                                         : files.current_directory() / settings_file_name;
  dialogue.say("BLOTBOOK set-up: the settings file " + path.string() + "\n");
  try {
    if (!may_write_over(dialogue, files, path)) {
      dialogue.say("Nothing written: " + path.string() + " stays as it was.\n");
      return 1;
    }
    Settings settings;
    settings.colour_flag = ask_colour_flag(dialogue);
    settings.reserved = "0";
    settings.owner_second_part = dialogue.ask_item("Owner's last name: ");
    settings.owner_first_part = dialogue.ask_item("Owner's first name: ");
    settings.data_path = ask_data_path(dialogue, files);
    if (try_database && records::is_database_uri(settings.data_path))
      say_database_trial(dialogue, try_database, settings.data_path);
    settings.installation_date =
        dialogue.ask_item("Installation date [" + std::string(today) + "]: ", today);
    try {
      write_file_whole(files, path, settings_file_text(settings));
    } catch (const machine::FatalError& error) {
      dialogue.say("Nothing written: " + std::string(error.what()) + ": " + error.concerning() +
                   ".\n");
      return 1;
    }
    if (!same(read_settings(files), settings)) {
      dialogue.say("The written " + path.string() + " does not read back as answered.\n");
      return 1;
    }
  } catch (const InputEnded&) {
    dialogue.say("\nNothing written: the input ended before the settings were complete.\n");
    return 1;
  } catch (const machine::Interrupted& interrupted) {
    dialogue.say("\nNothing written: the set-up was ended by a signal.\n");
    return 128 + interrupted.signal_number;
  } catch (const machine::FatalError& error) {
    dialogue.say("The written " + path.string() + " does not read back: " + error.what() + ".\n");
    return 1;
  }
  dialogue.say("Written: " + path.string() + ". Start blotbook in that directory.\n");
  return 0;
}

}  // namespace blotbook::settings
