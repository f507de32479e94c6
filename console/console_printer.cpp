#include "console/console.h"

namespace blotbook::console {

void Console::print_laid_out(std::string_view bytes) {
  // The printer may hold the program a while: the screen first shows what it says.
  if (!printer_job_open_) machine_.present();
  printer_job_open_ = true;
  machine_.printer().write(bytes);
}

void Console::print_finish() {
  machine_.printer().finish();
  printer_job_open_ = false;
}

}  // namespace blotbook::console
