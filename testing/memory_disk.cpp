/*
 * Keeps a file tree in memory behind the machine's disk interface, so that tests can make chosen
 * operations fail and see what was synced. Paths are normalized into keys of one flat table of
 * nodes, and a handle is a slot number whose entry shares ownership of its node, so an open file
 * outlives the removal of its name. File operations first ask fault_for, which counts them and may
 * supply an arranged error; for write_at and append that fault goes on to put, which can also
 * store half the bytes.
 */
#include "testing/memory_disk.h"

#include <algorithm>
#include <cerrno>

#include "text/ascii_text.h"

namespace blotbook::testing {

MemoryDisk::MemoryDisk() {
  // The root is there from the start: it ends the recursion of add_directory and is the parent
  // that open and create_beside require for top-level files.
  nodes_["/"] = std::make_shared<Node>(Node{machine::EntryKind::directory, {}, {}, {}});
}

// Drops only the arranged faults. The counts go on, so a place put into fail_at_ later is still
// counted from the disk's first operation.
void MemoryDisk::stop_failing() {
  fail_at_.clear();
  fail_every_.clear();
}

std::string MemoryDisk::key_of(const std::filesystem::path& path) {
  // A relative path is rooted and an absolute one stays as it is, so "a/../b/" and "/b" both give
  // "/b". The loop below drops a trailing slash but leaves the root its own.
  std::string key = ("/" / path).lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

// Must run exactly once per operation, since each call moves the count that fail_at_ refers to.
// With a fault at 3, the third counted operation fails, whatever its kind.
std::optional<MemoryDisk::Fault> MemoryDisk::fault_for(Operation operation) {
  ++operations_;
  std::optional<Fault> fault;
  if (const auto at = fail_at_.find(operations_); at != fail_at_.end()) fault = at->second;
  // A fault set for the kind of operation wins over one set for this place in the count.
  if (const auto every = fail_every_.find(operation); every != fail_every_.end()) {
    fault = every->second;
  }
  if (fault) ++faults_;
  return fault;
}

machine::DiskResult MemoryDisk::error_of(Fault fault) {
  switch (fault) {
    case Fault::io_error:
      return {machine::DiskError::io_error, EIO};
    case Fault::permission_denied:
      return {machine::DiskError::permission_denied, EACCES};
    // A short write reports a full disk too; what sets it apart, the half that was stored, is done
    // in put.
    case Fault::no_room:
    case Fault::short_write:
      break;
  }
  return {machine::DiskError::no_room, ENOSPC};
}

// The handle must still be open; at() throws only for a number outside the table.
MemoryDisk::Handle& MemoryDisk::handle_at(int handle) {
  return *handles_.at(static_cast<std::size_t>(handle));
}

void MemoryDisk::log_sync(std::string entry) {
  // The journal takes a copy first, because the next line moves the entry away.
  if (journal != nullptr) journal->push_back(entry);
  syncs.push_back(std::move(entry));
}

void MemoryDisk::add_directory(const std::filesystem::path& path) {
  const std::string key = key_of(path);
  // Parents come first: "/a/b" adds "/a" and then itself. A node that already exists is left
  // alone.
  if (key != "/") add_directory(std::filesystem::path(key).parent_path());
  if (!nodes_.contains(key))
    nodes_[key] = std::make_shared<Node>(Node{machine::EntryKind::directory, {}, {}, {}});
}

void MemoryDisk::add_file(const std::filesystem::path& path, std::string bytes) {
  const std::string key = key_of(path);
  add_directory(std::filesystem::path(key).parent_path());
  // A new node, not new bytes in the old one: a handle opened earlier keeps reading the former
  // content.
  nodes_[key] = std::make_shared<Node>(Node{machine::EntryKind::file, std::move(bytes), {}, {}});
}

std::optional<std::string> MemoryDisk::file(const std::filesystem::path& path) const {
  const auto found = nodes_.find(key_of(path));
  if (found == nodes_.end() || found->second->kind != machine::EntryKind::file) return std::nullopt;
  return found->second->data;
}

std::vector<std::string> MemoryDisk::names(const std::filesystem::path& directory) const {
  const std::string key = key_of(directory);
  std::vector<std::string> result;
  for (const auto& [path, node] : nodes_) {
    // Only direct children count. The root is excluded by name because its parent path is itself,
    // which would list it as its own entry.
    if (path != "/" && std::filesystem::path(path).parent_path() == key) {
      result.push_back(std::filesystem::path(path).filename().string());
    }
  }
  return result;
}

int MemoryDisk::open_handles() const {
  return static_cast<int>(
      std::count_if(handles_.begin(), handles_.end(), [](const auto& h) { return h.has_value(); }));
}

machine::Disk::Opened MemoryDisk::open(const std::filesystem::path& path, machine::OpenMode mode) {
  if (const auto fault = fault_for(Operation::open)) return {-1, false, error_of(*fault)};
  const std::string key = key_of(path);
  if (kind(std::filesystem::path(key).parent_path()) != machine::EntryKind::directory) {
    return {-1, false, {machine::DiskError::path_not_found, ENOENT}};
  }
  // These two modes need a fresh file. Over an existing one, make drops the old node and starts an
  // empty one, while make_new reports that it exists.
  const bool made_for_a_while =
      mode == machine::OpenMode::make || mode == machine::OpenMode::make_new;
  auto found = nodes_.find(key);
  if (found != nodes_.end() && made_for_a_while) {
    if (found->second->kind != machine::EntryKind::file) {
      return {-1, false, machine::DiskError::not_regular};
    }
    if (mode == machine::OpenMode::make_new)
      return {-1, false, {machine::DiskError::exists, EEXIST}};
    nodes_.erase(found);  // the program's own leftover
    found = nodes_.end();
  }
  bool created = false;
  if (found == nodes_.end()) {
    // These modes need an existing file; the remaining ones create it and report so through
    // `created`.
    if (mode == machine::OpenMode::read || mode == machine::OpenMode::read_private ||
        mode == machine::OpenMode::write) {
      return {-1, false, {machine::DiskError::not_found, ENOENT}};
    }
    found = nodes_.emplace(key, std::make_shared<Node>()).first;
    created = true;
  }
  if (found->second->kind != machine::EntryKind::file)
    return {-1, false, {machine::DiskError::permission_denied, EACCES}};
  const bool writable = mode != machine::OpenMode::read && mode != machine::OpenMode::read_private;
  return {hold({found->second, key, writable}), created, machine::DiskError::none};
}

machine::Disk::Beside MemoryDisk::create_beside(const std::filesystem::path& final_path) {
  Beside beside{-1, {}, final_path, machine::DiskError::none};
  if (const auto fault = fault_for(Operation::create_beside)) {
    beside.error = error_of(*fault);
    return beside;
  }
  const std::filesystem::path directory = std::filesystem::path(key_of(final_path)).parent_path();
  if (kind(directory) != machine::EntryKind::directory) {
    beside.error = {machine::DiskError::path_not_found, ENOENT};
    return beside;
  }
  std::string key;
  // The new file lies in the final file's directory under a hidden, numbered name: for "/d/A.DAT"
  // and number 1 it is "/d/.A.DAT.1". The number keeps rising, and names already taken are
  // skipped.
  do {
    key =
        (directory / ("." + final_path.filename().string() + "." + std::to_string(++files_beside_)))
            .string();
  } while (nodes_.contains(key));
  const auto node = std::make_shared<Node>();
  nodes_[key] = node;
  beside.handle = hold({node, key, true});
  beside.path = key;
  return beside;
}

// Takes the lowest free slot before growing the table, so the number of a closed handle is given
// out again.
int MemoryDisk::hold(Handle file) {
  for (std::size_t handle = 0; handle < handles_.size(); ++handle) {
    if (!handles_[handle]) {
      handles_[handle] = std::move(file);
      return static_cast<int>(handle);
    }
  }
  handles_.push_back(std::move(file));
  return static_cast<int>(handles_.size() - 1);
}

void MemoryDisk::close(int handle) {
  Handle& file = handle_at(handle);
  // Locks are recorded by handle number. They must go before the slot is freed, or the next file
  // given this number would seem to hold them.
  file.node->exclusive_holders.erase(handle);
  file.node->shared_holders.erase(handle);
  handles_.at(static_cast<std::size_t>(handle)).reset();
}

machine::DiskResult MemoryDisk::read_at(int handle, std::uint64_t offset, char* data,
                                        std::size_t size, std::size_t& got) {
  got = 0;
  if (const auto fault = fault_for(Operation::read)) return error_of(*fault);
  const std::string& bytes = handle_at(handle).node->data;
  // Reading at or past the end succeeds with nothing got. With 10 bytes in the file, offset 8 and
  // size 5 give 2 bytes.
  if (offset >= bytes.size()) return machine::DiskError::none;
  got = std::min<std::size_t>(size, bytes.size() - static_cast<std::size_t>(offset));
  std::copy_n(bytes.data() + offset, got, data);
  return machine::DiskError::none;
}

machine::DiskResult MemoryDisk::put(Handle& file, std::uint64_t offset, std::string_view bytes,
                                    std::optional<Fault> fault) {
  // A read-only handle is refused before the fault is looked at, though the caller has already
  // counted the operation.
  if (!file.writable) return {machine::DiskError::permission_denied, EACCES};
  if (fault && *fault != Fault::short_write) return error_of(*fault);
  // A short write of 10 bytes stores the first 5 and then reports no room, leaving a torn record
  // as a filling disk would.
  if (fault) bytes = bytes.substr(0, bytes.size() / 2);
  std::string& data = file.node->data;
  const auto end = static_cast<std::size_t>(offset) + bytes.size();
  // A write past the end fills the gap with zero bytes: 2 bytes at offset 6 of a 4-byte file make
  // it 8 long, with zeros at 4 and 5.
  if (data.size() < end) data.resize(end, '\0');
  std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
  if (fault) return {machine::DiskError::no_room, ENOSPC};
  return {};
}

machine::DiskResult MemoryDisk::write_at(int handle, std::uint64_t offset, std::string_view bytes) {
  const auto fault = fault_for(Operation::write);
  return put(handle_at(handle), offset, bytes, fault);
}

machine::DiskResult MemoryDisk::append(int handle, std::string_view bytes) {
  const auto fault = fault_for(Operation::append);
  Handle& file = handle_at(handle);
  return put(file, file.node->data.size(), bytes, fault);
}

machine::DiskResult MemoryDisk::size(int handle, std::uint64_t& length) {
  if (const auto fault = fault_for(Operation::size)) return error_of(*fault);
  length = handle_at(handle).node->data.size();
  return machine::DiskError::none;
}

machine::DiskResult MemoryDisk::truncate(int handle, std::uint64_t length) {
  if (const auto fault = fault_for(Operation::truncate)) return error_of(*fault);
  Handle& file = handle_at(handle);
  if (!file.writable) return {machine::DiskError::permission_denied, EACCES};
  // A length beyond the present one extends the file with zero bytes.
  file.node->data.resize(static_cast<std::size_t>(length), '\0');
  return machine::DiskError::none;
}

machine::DiskResult MemoryDisk::sync(int handle) {
  if (const auto fault = fault_for(Operation::sync)) return error_of(*fault);
  // The path is the file's current one, since move updates open handles; a file synced after its
  // rename is logged under the new name.
  log_sync("sync " + handle_at(handle).path);
  return machine::DiskError::none;
}

machine::DiskResult MemoryDisk::lock(int handle) {
  if (const auto fault = fault_for(Operation::lock)) return error_of(*fault);
  Handle& file = handle_at(handle);
  Node& node = *file.node;
  // A handle's own lock is no conflict, so locking twice through the same handle succeeds.
  const auto others = [handle](const std::set<int>& holders) {
    return std::any_of(holders.begin(), holders.end(), [handle](int h) { return h != handle; });
  };
  // A writable handle locks exclusively and a read-only one shares: readers can hold the file
  // together, but a writer needs it alone. A conflict is reported at once, without waiting. The
  // lock belongs to the node, so it follows the file through a rename.
  if (others(node.exclusive_holders) || (file.writable && others(node.shared_holders))) {
    return {machine::DiskError::in_use, EAGAIN};
  }
  (file.writable ? node.exclusive_holders : node.shared_holders).insert(handle);
  return machine::DiskError::none;
}

machine::DiskResult MemoryDisk::sync_directory(const std::filesystem::path& directory) {
  if (const auto fault = fault_for(Operation::sync_directory)) return error_of(*fault);
  if (kind(directory) != machine::EntryKind::directory)
    return {machine::DiskError::path_not_found, ENOENT};
  log_sync("sync directory " + key_of(directory));
  return machine::DiskError::none;
}

machine::DiskResult MemoryDisk::remove(const std::filesystem::path& path) {
  if (const auto fault = fault_for(Operation::remove)) return error_of(*fault);
  const auto found = nodes_.find(key_of(path));
  if (found == nodes_.end()) return {machine::DiskError::not_found, ENOENT};
  if (found->second->kind == machine::EntryKind::directory)
    return {machine::DiskError::permission_denied, EACCES};
  // Only the name goes; handles still open share the node and can go on using its bytes.
  nodes_.erase(found);
  return machine::DiskError::none;
}

machine::DiskResult MemoryDisk::rename(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  if (const auto fault = fault_for(Operation::rename)) return error_of(*fault);
  return move(from, to, false);
}

machine::DiskResult MemoryDisk::replace(const std::filesystem::path& from,
                                        const std::filesystem::path& to) {
  if (const auto fault = fault_for(Operation::replace)) return error_of(*fault);
  return move(from, to, true);
}

machine::DiskResult MemoryDisk::move(const std::filesystem::path& from,
                                     const std::filesystem::path& to, bool over) {
  const auto found = nodes_.find(key_of(from));
  if (found == nodes_.end()) return {machine::DiskError::not_found, ENOENT};
  const std::string target = key_of(to);
  if (const auto taken = nodes_.find(target); taken != nodes_.end()) {
    // This is where rename and replace differ: rename refuses any existing target, while replace
    // accepts a file but not a directory.
    if (!over) return {machine::DiskError::exists, EEXIST};
    if (taken->second->kind != machine::EntryKind::file) {
      return {machine::DiskError::permission_denied, EACCES};
    }
  }
  if (kind(std::filesystem::path(target).parent_path()) != machine::EntryKind::directory) {
    return {machine::DiskError::path_not_found, ENOENT};
  }
  // Copied before the erase, which destroys the table's own reference and makes `found` invalid.
  const std::shared_ptr<Node> node = found->second;
  nodes_.erase(found);
  nodes_[target] = node;
  // Handles on the moved file take its new name. Those on a file that was replaced keep their old
  // node and path.
  for (auto& handle : handles_) {
    if (handle && handle->node == node) handle->path = target;
  }
  return machine::DiskError::none;
}

machine::EntryKind MemoryDisk::kind(const std::filesystem::path& path) {
  const auto found = nodes_.find(key_of(path));
  return found == nodes_.end() ? machine::EntryKind::missing : found->second->kind;
}

std::optional<std::string> MemoryDisk::find(const std::filesystem::path& directory,
                                            std::string_view name) {
  const std::string exact(name);
  // An exact match wins; otherwise a name differing only in case is returned as stored, so
  // "ARREST91.DAT" can find "arrest91.dat".
  if (nodes_.contains(key_of(directory / exact))) return exact;
  for (const std::string& entry : names(directory)) {
    if (text::same_ignoring_case(entry, name)) return entry;
  }
  return std::nullopt;
}

}  // namespace blotbook::testing
