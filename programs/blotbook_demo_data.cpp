// Writes a yearly data file of made-up cases for the demo directory.
#include <cstdio>
#include <filesystem>

#include "machine/errors.h"
#include "machine/host_files.h"
#include "recordbook/sample_cases.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: blotbook-demo-data FILE\n");
    return 2;
  }
  blotbook::machine::HostFiles files;
  try {
    blotbook::recordbook::write_sample_cases(files, argv[1], 36);
  } catch (const blotbook::machine::FatalError& error) {
    std::fprintf(stderr, "blotbook-demo-data: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
