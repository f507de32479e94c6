/*
 * Gathers formatted rows in one string and passes them on in large blocks. The destructor writes
 * nothing, so the last rows reach the output only through finish.
 */
#include "export/text_destination.h"

#include "export/csv.h"
#include "export/json_lines.h"

namespace blotbook::exporter {
namespace {

// Bytes gathered before one write.
constexpr std::size_t buffer_bytes = 256 * 1024;

}  // namespace

TextDestination::TextDestination(TextFormat format, std::unique_ptr<TextOutput> output)
    : format_(format), output_(std::move(output)) {
  // The flush comes after the row that crosses the limit; the extra 4096 bytes give that row room
  // without reallocating.
  buffer_.reserve(buffer_bytes + 4096);
  if (format_ == TextFormat::csv) buffer_ += csv_header();
}

void TextDestination::add(const Row& row, const records::CaseRecord&) {
  if (format_ == TextFormat::csv) {
    append_csv_line(row, buffer_);
  } else {
    append_json_line(row, buffer_);
  }
  if (buffer_.size() >= buffer_bytes) flush();
}

void TextDestination::finish() {
  flush();
  output_->commit();
}

void TextDestination::flush() {
  output_->write(buffer_);
  buffer_.clear();
}

}  // namespace blotbook::exporter
