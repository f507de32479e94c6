/*
 * Keeps the open windows as records packed one after another from the start of the toolkit's pool,
 * each holding its box, the screen cells it covered and the offset where the next record begins.
 * Opening walks this chain to the free slot at its end, saves the cells there and then draws over
 * them; closing walks to the last record, copies its cells back and zeroes it. Windows therefore
 * close in the reverse of the order they opened. A next field of 0 marks the free slot, so the
 * pool has to start as zeros.
 */
#include "screen/windows.h"

#include <algorithm>
#include <optional>

#include "screen/border_style.h"

namespace blotbook::screen {
namespace {

using Pool = std::array<std::uint8_t, window_pool_bytes>;

// A window record: five 16-bit fields, then the saved cells.
constexpr std::size_t head_bytes = 10;
constexpr std::size_t top_field = 0;
constexpr std::size_t left_field = 2;
constexpr std::size_t bottom_field = 4;
constexpr std::size_t right_field = 6;
constexpr std::size_t next_field = 8;
constexpr std::uint8_t shadow_attribute = 8;

// Low byte first, and signed, so that a box starting off the screen keeps its corner: -3 is stored
// as FD FF and comes back as -3.
int read_field(const Pool& pool, std::size_t position) {
  return static_cast<std::int16_t>(pool[position] | pool[position + 1] << 8);
}

void write_field(Pool& pool, std::size_t position, int value) {
  pool[position] = static_cast<std::uint8_t>(value & 0xFF);
  pool[position + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The rectangle a record saves: the box rows plus one, the box columns plus two.
struct Saved {
  int top, left, bottom, right;

  // A box from (2, 4) to (8, 20) saves 8 - 2 + 2 = 8 rows of 20 - 4 + 3 = 19 columns, which is 304
  // bytes.
  int rows() const { return bottom - top + 2; }
  int columns() const { return right - left + 3; }
  // Counted in 64 bits, since corners at both ends of the 16-bit range give 65537 rows of 65538
  // columns, more cells than an int holds.
  std::int64_t bytes() const { return std::int64_t{rows()} * columns() * 2; }
};

Saved saved_of(const Pool& pool, std::size_t record) {
  return {read_field(pool, record + top_field), read_field(pool, record + left_field),
          read_field(pool, record + bottom_field), read_field(pool, record + right_field)};
}

// The next field of the record at position, or nothing when the chain is damaged there.
std::optional<std::size_t> next_of(const Pool& pool, std::size_t position) {
  if (position + head_bytes > pool.size()) return std::nullopt;
  // The mask undoes the sign: a stored FFFF becomes 65535, which the next check refuses.
  const auto next = static_cast<std::size_t>(read_field(pool, position + next_field) & 0xFFFF);
  // A link must lead forward and stay within the pool, so a walk gets further with each step and
  // cannot circle.
  if (next != 0 && (next <= position || next > pool.size())) return std::nullopt;
  return next;
}

// The first record whose next field is 0; nothing when the chain gives none.
std::optional<std::size_t> free_slot(const Pool& pool) {
  std::size_t position = 0;
  while (const auto next = next_of(pool, position)) {
    if (*next == 0) return position;
    position = *next;
  }
  return std::nullopt;
}

// The last record whose next field is not 0.
std::optional<std::size_t> last_record(const Pool& pool) {
  std::optional<std::size_t> last;
  std::size_t position = 0;
  while (const auto next = next_of(pool, position)) {
    if (*next == 0) break;
    // Noted before moving on, because the walk itself ends at the free slot, one step past the
    // record wanted.
    last = position;
    position = *next;
  }
  return last;
}

// Byte of the saved cell (row, column) inside the record at position.
std::size_t saved_cell(std::size_t record, const Saved& saved, int row, int column) {
  return record + head_bytes +
         static_cast<std::size_t>((row - saved.top) * saved.columns() + (column - saved.left)) * 2;
}

// Copies the screen into the record, or the record back to the screen; off-screen cells
// are neither read nor written.
void copy_cells(Toolkit& toolkit, std::size_t record, const Saved& saved, bool to_screen) {
  const auto memory = probe_adapter(toolkit).memory;
  for (int row = saved.top; row <= saved.bottom + 1; ++row) {
    for (int column = saved.left; column <= saved.right + 2; ++column) {
      // An off-screen cell still has its place in the record, so clipping never shifts the cells
      // after it.
      const std::size_t kept = saved_cell(record, saved, row, column);
      if (!machine::on_screen(row, column)) continue;
      const std::size_t cell = machine::cell_offset(row, column);
      for (std::size_t byte = 0; byte < 2; ++byte) {
        if (to_screen) {
          memory[cell + byte] = toolkit.pool[kept + byte];
        } else {
          toolkit.pool[kept + byte] = memory[cell + byte];
        }
      }
    }
  }
}

// Draws the cells of one box in one attribute, straight into the screen memory. Clipping is done
// cell by cell, so a box partly off the screen shows the part that fits.
class BoxPainter {
 public:
  BoxPainter(Toolkit& toolkit, std::uint8_t attribute)
      : memory_(probe_adapter(toolkit).memory), attribute_(attribute) {}

  void cell(int row, int column, std::uint8_t character) {
    if (!machine::on_screen(row, column)) return;
    memory_[machine::cell_offset(row, column)] = character;
    memory_[machine::cell_offset(row, column) + 1] = attribute_;
  }

  void row(int row, int left, int right, std::uint8_t first, std::uint8_t middle,
           std::uint8_t last) {
    cell(row, left, first);
    for (int column = left + 1; column < right; ++column) cell(row, column, middle);
    cell(row, right, last);
  }

  // Changes the attribute byte alone, so the text under the shadow stays readable as characters.
  void dim(int row, int column) {
    if (machine::on_screen(row, column))
      memory_[machine::cell_offset(row, column) + 1] = shadow_attribute;
  }

 private:
  std::span<std::uint8_t, machine::screen_bytes> memory_;
  std::uint8_t attribute_;
};

void draw_box(Toolkit& toolkit, const Saved& box, std::uint8_t attribute, std::int16_t style,
              bool shadow) {
  const BorderStyle frame = border_style(style);
  BoxPainter painter(toolkit, attribute);
  painter.row(box.top, box.left, box.right, frame.top_left, frame.top_horizontal, frame.top_right);
  for (int row = box.top + 1; row < box.bottom; ++row) {
    painter.row(row, box.left, box.right, frame.vertical, ' ', frame.vertical);
  }
  painter.row(box.bottom, box.left, box.right, frame.bottom_left, frame.bottom_horizontal,
              frame.bottom_right);
  if (!shadow) return;
  // The shadow starts one row below the top and two columns in from the left: for the box (2, 4)
  // to (8, 20) it covers rows 3 to 8 of columns 21 and 22, then row 9 from column 6 to 22.
  for (int row = box.top + 1; row <= box.bottom; ++row) {
    painter.dim(row, box.right + 1);
    painter.dim(row, box.right + 2);
  }
  for (int column = box.left + 2; column <= box.right + 2; ++column) {
    painter.dim(box.bottom + 1, column);
  }
}

}  // namespace

void WINOPEN(Toolkit& toolkit, std::int16_t& top, std::int16_t& left, std::int16_t& bottom,
             std::int16_t& right, std::int16_t& attribute, std::int16_t& style,
             std::int16_t& shadow) {
  const Saved box{top, left, bottom, right};
  const int height = bottom - top + 1;
  const int width = right - left + 1;
  // Four separate corners need two rows and two columns; an upside-down box counts fewer and stops
  // here too.
  if (height < 2 || width < 2) return;
  const auto slot = free_slot(toolkit.pool);
  if (!slot) return;
  const std::int64_t end = static_cast<std::int64_t>(*slot) + head_bytes + box.bytes();
  // The second head keeps room behind this record for the next free slot, whose next field every
  // later walk has to read.
  if (end + head_bytes >= static_cast<std::int64_t>(window_pool_bytes)) return;
  // Saved before drawing, or closing would put back the box instead of what it covered.
  copy_cells(toolkit, *slot, box, false);
  write_field(toolkit.pool, *slot + top_field, top);
  write_field(toolkit.pool, *slot + left_field, left);
  write_field(toolkit.pool, *slot + bottom_field, bottom);
  write_field(toolkit.pool, *slot + right_field, right);
  // This link joins the record to the chain and makes the zeros at its end the new free slot.
  write_field(toolkit.pool, *slot + next_field, static_cast<int>(end));
  draw_box(toolkit, box, static_cast<std::uint8_t>(attribute), style, shadow == 1);
}

void WINCLOSE(Toolkit& toolkit) {
  const auto record = last_record(toolkit.pool);
  if (!record) return;
  const Saved saved = saved_of(toolkit.pool, *record);
  copy_cells(toolkit, *record, saved, true);
  // There is a value here, since last_record has already followed this link.
  const std::size_t end = *next_of(toolkit.pool, *record);
  // Clears the saved cells as well as the head: a smaller window opened here next would put its
  // free slot among them, and leftovers there would read as a link.
  std::fill(toolkit.pool.begin() + static_cast<std::ptrdiff_t>(*record),
            toolkit.pool.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{0});
}

}  // namespace blotbook::screen
