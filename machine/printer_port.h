#pragma once

#include <string>
#include <string_view>

namespace blotbook::machine {

// The printer port, LPT1. A failing destination throws FatalError with the matching
// device error.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Bytes of the listing under way.
  virtual void write(std::string_view bytes) = 0;
  // Ends the listing (one print job).
  virtual void finish() = 0;
  // Where the listings go, for the user to read.
  virtual std::string destination() const = 0;
};

}  // namespace blotbook::machine
