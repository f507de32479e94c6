#include "postgresql/connection_uri.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <regex>

#include "text/percent_escapes.h"

namespace blotbook::postgresql {
namespace {

struct FreeOptions {
  void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

// The password as written after the user name: libpq takes the authority's user
// information up to the first '@' before any '/'.
std::string written_in_user_information(std::string_view uri) {
  const std::size_t scheme_end = uri.find("://");
  if (scheme_end == std::string_view::npos) return {};
  const std::string_view authority = uri.substr(scheme_end + 3);
  const std::size_t at = authority.find_first_of("@/");
  if (at == std::string_view::npos || authority[at] != '@') return {};
  const std::string_view user_information = authority.substr(0, at);
  const std::size_t colon = user_information.find(':');
  if (colon == std::string_view::npos) return {};
  return std::string(user_information.substr(colon + 1));
}

// The values of the query's password parameters, as written: libpq decodes the
// parameter's name too, so that pass%77ord= is one.
std::vector<std::string> written_in_query(std::string_view uri) {
  std::vector<std::string> values;
  const std::size_t question = uri.find('?');
  if (question == std::string_view::npos) return values;
  std::string_view query = uri.substr(question + 1);
  while (!query.empty()) {
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view parameter = query.substr(0, end);
    const std::size_t equals = parameter.find('=');
    if (equals != std::string_view::npos &&
        text::percent_decoded(parameter.substr(0, equals)) == "password") {
      values.emplace_back(parameter.substr(equals + 1));
    }
    query.remove_prefix(std::min(end + 1, query.size()));
  }
  return values;
}

}  // namespace

ConnectionUri::ConnectionUri(std::string text) : text_(std::move(text)) {
  char* error = nullptr;
  const std::unique_ptr<PQconninfoOption, FreeOptions> options(
      PQconninfoParse(text_.c_str(), &error));
  // libpq's reason quotes the URI, and where the URI is malformed it cannot say which part
  // is the password.
  PQfreemem(error);
  if (!options)
    throw UnreadableUri(
        "the database URI cannot be read (it is not shown: it may hold a password)");
  // Each password the URI gives, the one libpq keeps and those it overrides.
  std::vector<std::string> written = written_in_query(text_);
  written.push_back(written_in_user_information(text_));
  for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option) {
    if (std::string_view(option->keyword) == "password" && option->val != nullptr) {
      written.emplace_back(option->val);
    }
  }
  for (const std::string& form : written) {
    if (form.empty()) continue;
    const std::string password = text::percent_decoded(form);
    password_forms_.push_back(form);
    password_forms_.push_back(password);
    password_forms_.push_back(text::percent_encoded(password, text::HexCase::upper));
    password_forms_.push_back(text::percent_encoded(password, text::HexCase::lower));
  }
  std::ranges::sort(password_forms_,
                    [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string ConnectionUri::masked(std::string_view message) const {
  std::string text(message);
  for (const std::string& form : password_forms_) {
    for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 3)) {
      text.replace(at, form.size(), "***");
    }
  }
  return text;
}

std::string without_passwords(std::string_view text) {
  // The userinfo's password runs to the last @ before the host.
  static const std::regex userinfo(R"(((?:postgres|postgresql)://[^:/@\s]*:)[^/\s]*@)",
                                   std::regex::icase);
  // A setting's name may be percent-escaped in a URI, letter by letter; its value runs to
  // the next parameter or blank, or is quoted as in libpq's keyword form.
  static const std::regex setting(
      R"(((?:p|%70)(?:a|%61)(?:s|%73)(?:s|%73)(?:w|%77)(?:o|%6f)(?:r|%72)(?:d|%64)\s*=\s*))"
      R"((?:'(?:[^'\\]|\\.)*'?|[^&\s]*))",
      std::regex::icase);
  const std::string masked = std::regex_replace(std::string(text), userinfo, "$1***@");
  return std::regex_replace(masked, setting, "$1***");
}

}  // namespace blotbook::postgresql
