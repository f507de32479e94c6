/*
 * Composes the commands as text first, with the names exactly as passed, and then writes them to
 * disk in one piece.
 */
#include "converter/batch_files.h"

namespace blotbook::converter {

BatchFile batch_file(bool delete_old_file, std::string_view old_file,
                     std::string_view temporary_file) {
  // Runs last in both batch files: where old and new file share a directory, the .DAT name is free
  // once the old file has given it up.
  const std::string converted_to_data = "RENAME " + std::string(temporary_file) + " *.DAT";
  if (delete_old_file) {
    return {"DELETEIT.BAT",
            {"ECHO OFF", "DEL " + std::string(old_file), converted_to_data},
            "del deleteit.bat"};
  }
  return {"RENAMEIT.BAT",
          {"ECHO OFF", "RENAME " + std::string(old_file) + " *.OLD", converted_to_data},
          "DEL RENAMEIT.BAT"};
}

machine::DiskFile write_batch_file(const machine::HostFiles& files, const BatchFile& batch) {
  std::string text;
  for (const std::string& line : batch.lines) text += line + "\r\n";
  machine::DiskFile file = files.open(batch.name, machine::OpenMode::make);
  file.write_at(0, text);
  return file;
}

}  // namespace blotbook::converter
