#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "machine/disk.h"

// The checks that keep other users' names out of the programs' files, in one place: what
// may stand under the name of a file the programs keep, and how a file made for a while
// is made.
namespace blotbook::host {

// A descriptor and why there is none.
struct Descriptor {
  int descriptor = -1;
  machine::DiskResult error;
};

// Whether a file or link of this owner may be the user's: his own, or root's (a system
// file, a device).
bool trusted_owner(uid_t owner);

// What may stand under a kept file's name.
enum class Accepts {
  files,               // only a regular file
  private_files,       // only a regular file that neither group nor others may write
  devices,             // a device or FIFO too, which the open never waits for
  devices_waited_for,  // a device or FIFO too, a FIFO waited for until its reader comes
};

// Opens an existing kept file with these flags: refused when a symbolic link of another
// user names it or when it is not a regular file (or an accepted device or FIFO) of the
// user or root; a directory is permission denied.
Descriptor open_kept(const std::filesystem::path& path, int flags, Accepts accepts);

// Creates a new private file for reading and writing, never through a symbolic link:
// exists when the name is taken by anything.
Descriptor create_new(const std::filesystem::path& path);

// Creates a file made for a while as create_new does. A regular file of the user's own
// under the name is his leftover: removed and created again, or, where it is to be kept,
// exists. Anything else there is not_own or not_regular.
Descriptor make_file(const std::filesystem::path& path, bool keep_leftover);

}  // namespace blotbook::host
