/*
 * Turns settings into the text of the settings file and replaces a file on disk as a whole.
 * settings_item decides whether a text can stand as one line and whether it needs quotes, and
 * settings_file_text joins the accepted items in their fixed order. write_file_whole writes to a
 * temporary file first and renames it over the target, so a failed write leaves the old file as it
 * was.
 */
#include "recordbook/settings_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace blotbook::recordbook {
namespace {

bool is_blank(char character) {
  return character == ' ' || character == '\t';
}

std::system_error system_failure(const std::string& what) {
  return std::system_error(errno, std::generic_category(), what);
}

}  // namespace

std::variant<std::string, ItemRefusal> settings_item(std::string_view text) {
  for (const char character : text) {
    // As a signed char, a byte from 0x80 up would be negative and so fall below 0x20; the cast
    // lets such letters pass.
    const auto code = static_cast<unsigned char>(character);
    if (code < 0x20 || code == 0x7F) return ItemRefusal{"it holds a control character"};
  }
  const bool needs_quotes = text.find(',') != std::string_view::npos ||
                            (!text.empty() && (is_blank(text.front()) || is_blank(text.back())));
  const bool has_quote = text.find('"') != std::string_view::npos;
  if (!text.empty() && text.front() == '"') {
    return ItemRefusal{
        "it begins with a double quote, which the reader takes for an enclosing one"};
  }
  // SMITH, JR is written inside quotes and A"B goes out as it is, but A"B,C would need quotes
  // around a quote and is refused.
  if (has_quote && needs_quotes) {
    return ItemRefusal{
        "a double quote cannot stand in an item that holds a comma or blanks at its ends"};
  }
  if (needs_quotes) return "\"" + std::string(text) + "\"";
  return std::string(text);
}

std::string settings_file_text(const Settings& settings) {
  std::string text = std::to_string(settings.colour_flag) + "\r\n";
  for (const std::string* item :
       {&settings.reserved, &settings.owner_second_part, &settings.owner_first_part,
        &settings.data_path, &settings.installation_date}) {
    // std::get throws std::bad_variant_access for a refused item, so callers must have passed each
    // text through settings_item beforehand.
    text += std::get<std::string>(settings_item(*item)) + "\r\n";
  }
  return text;
}

void write_file_whole(const std::filesystem::path& path, std::string_view text) {
  std::string temporary = path.string() + ".XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) throw system_failure("cannot create a file beside " + path.string());
  // mkstemp makes the file private; settings are no secret, so it gets the usual mode.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  std::string_view rest = text;
  bool written = true;
  while (written && !rest.empty()) {
    const ssize_t count = ::write(descriptor, rest.data(), rest.size());
    // An interrupted write has stored nothing and is tried again; a short one goes on from the
    // bytes that remain.
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) rest.remove_prefix(static_cast<std::size_t>(count));
  }
  // The data is flushed before the rename, so the final name is not given to contents still
  // waiting to be written.
  written = written && fsync(descriptor) == 0;
  const int saved_errno = errno;
  if (::close(descriptor) != 0) written = false;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::system_error failure(written ? errno : saved_errno, std::generic_category(),
                                    "cannot write " + path.string());
    ::unlink(temporary.c_str());
    throw failure;
  }
}

}  // namespace blotbook::recordbook
