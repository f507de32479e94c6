#include "records/uri_password.h"

#include <string>

#include "text/percent_escapes.h"

namespace blotbook::records {
namespace {

bool user_part_holds_password(std::string_view uri) {
  const std::size_t scheme_end = uri.find("://");
  if (scheme_end == std::string_view::npos) return false;
  const std::string_view rest = uri.substr(scheme_end + 3);
  // libpq takes the user part up to an @ before the first slash.
  const std::size_t at_sign = rest.find_first_of("@/");
  if (at_sign == std::string_view::npos || rest[at_sign] != '@') return false;
  const std::size_t colon = rest.substr(0, at_sign).find(':');
  return colon != std::string_view::npos && colon + 1 < at_sign;
}

bool parameters_hold_password(std::string_view uri) {
  const std::size_t question = uri.find('?');
  if (question == std::string_view::npos) return false;
  std::string_view parameters = uri.substr(question + 1);
  while (!parameters.empty()) {
    const std::size_t end = parameters.find('&');
    const std::string_view parameter = parameters.substr(0, end);
    const std::size_t equals = parameter.find('=');
    if (equals != std::string_view::npos && equals + 1 < parameter.size() &&
        text::percent_decoded(parameter.substr(0, equals)) == "password") {
      return true;
    }
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

bool uri_holds_password(std::string_view uri) {
  return user_part_holds_password(uri) || parameters_hold_password(uri);
}

}  // namespace blotbook::records
