#pragma once

#include <memory>
#include <string>

#include "export/destination.h"
#include "export/text_output.h"

namespace blotbook::exporter {

enum class TextFormat { csv, json_lines };

// A CSV file (with its header row) or a JSON Lines file of every case of every year.
class TextDestination final : public Destination {
 public:
  TextDestination(TextFormat format, std::unique_ptr<TextOutput> output);

  void begin_year(int) override {}
  void add(const Row& row, const records::CaseRecord&) override;
  void end_year() override {}
  void finish() override;

 private:
  void flush();

  TextFormat format_;
  std::unique_ptr<TextOutput> output_;
  std::string buffer_;
};

}  // namespace blotbook::exporter
