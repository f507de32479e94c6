// The settings reader on any BLOTBOOK.DEF bytes: six items or a fatal stop, and no item
// that could cut a name short where the host reads it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "machine/errors.h"
#include "settings/settings.h"

namespace {

bool has_control_character(std::string_view text) {
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 0x20 || code == 0x7F) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using blotbook::settings::Settings;
  try {
    const Settings settings = blotbook::settings::parse_settings(
        std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string* item :
         {&settings.reserved, &settings.owner_second_part, &settings.owner_first_part,
          &settings.data_path, &settings.installation_date}) {
      if (has_control_character(*item) || item->size() > size) std::abort();
    }
    if (settings.colour_flag < -32768 || settings.colour_flag > 32767) std::abort();
  } catch (const blotbook::machine::FatalError&) {
  }
  return 0;
}
