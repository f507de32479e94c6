#include "converter/batch_files.h"

#include <fcntl.h>

#include "converter/host_file.h"
#include "machine/errors.h"

namespace blotbook::converter {

BatchFile batch_file(bool delete_old_file, std::string_view old_file,
                     std::string_view temporary_file) {
  const std::string converted_to_data = "RENAME " + std::string(temporary_file) + " *.DAT";
  if (delete_old_file) {
    return {"DELETEIT.BAT",
            {"ECHO OFF", "DEL " + std::string(old_file), converted_to_data},
            "deleteit",
            "del deleteit.bat"};
  }
  return {"RENAMEIT.BAT",
          {"ECHO OFF", "RENAME " + std::string(old_file) + " *.OLD", converted_to_data},
          "RENAMEIT",
          "DEL RENAMEIT.BAT"};
}

void write_batch_file(const machine::HostFiles& files, const BatchFile& batch) {
  std::string text;
  for (const std::string& line : batch.lines) text += line + "\r\n";
  const Descriptor file = open_file(files.resolve(batch.name), O_WRONLY | O_CREAT | O_TRUNC);
  std::size_t written = 0;
  if (const char* failure = write_all(file, text, written)) throw machine::FatalError(failure);
}

}  // namespace blotbook::converter
