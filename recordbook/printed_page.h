#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/printer_lines.h"
#include "records/case_record.h"

namespace blotbook::recordbook {

// The pages of a printed listing, laid out by the printer's line rules into one large
// buffer that goes to the printer in large blocks. A case block is a copy of its fixed
// layout with the record's fields put in at their columns.
class PrintedPages {
 public:
  PrintedPages(console::Console& console, std::string_view year, std::string owner_name);

  // The four header lines of the next page: year, owner name, today's date, page number.
  void header();
  // The fourteen printed lines of one case.
  void case_block(int number, const records::CaseRecord& record);
  void form_feed();
  // Sends what is left and ends the listing as one print job.
  void finish();

 private:
  static constexpr std::size_t block_bytes = 1024 * 1024;

  void send_when_full();

  console::Console& console_;
  std::string year_;
  std::string owner_name_;
  int page_ = 1;
  console::PrinterLines lines_;
};

}  // namespace blotbook::recordbook
