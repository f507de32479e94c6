// The whole-line and item prompts fed with random keys (Backspace, Esc, Enter, extended
// keys, long lines, mouse actions), and the numeric value and whole-number rules on any text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/item_reader.h"
#include "console/numbers.h"
#include "fuzz/input_bytes.h"
#include "fuzz/key_script.h"
#include "machine/errors.h"
#include "testing/scripted_machine.h"

namespace {

using namespace blotbook;

// Longest answer the prompts take.
constexpr std::size_t longest_answer = 255;

void check_cursor(const machine::Machine& machine) {
  if (!machine::on_screen(machine.cursor.row, machine.cursor.column)) std::abort();
}

// Answers prompts of one kind until the keys run out.
void answer_prompts(int kind, console::Console& console, testing::ScriptedMachine& machine) {
  const bool question_mark = kind & 4;
  const bool stay_on_row = kind & 8;
  try {
    for (;;) {
      switch (kind % 4) {
        case 0:
          if (console.line_prompt("Line ").size() > longest_answer) std::abort();
          break;
        case 1:
          if (console.item_prompt("Item", question_mark, stay_on_row).size() > longest_answer) {
            std::abort();
          }
          break;
        case 2:
          console.number_prompt("Number", question_mark, stay_on_row);
          break;
        default:
          console.raw_keys(1 + kind / 16 % 4);
          break;
      }
      check_cursor(machine);
    }
  } catch (const testing::ScriptExhausted&) {
  } catch (const machine::Interrupted&) {
  }
  check_cursor(machine);
}

// The rules behind the prompts, on the input's text itself.
void read_as_items(const std::string& text) {
  console::numeric_value(text);
  console::single_item(text);
  const console::WholeNumberAnswer answer = console::whole_number_item(text);
  if (answer.kind != console::WholeNumberAnswer::Kind::number && answer.number != 0) std::abort();
  console::ItemReader reader(text);
  while (reader.next_text()) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  read_as_items(std::string(reinterpret_cast<const char*>(data), size));
  fuzz::InputBytes input(data, size);
  const int kind = input.byte();
  const int start_row = input.byte() % machine::screen_rows + 1;
  testing::ScriptedMachine machine;
  console::Console console(machine);
  console.locate(start_row, 1);
  fuzz::script_from(input, machine);
  answer_prompts(kind, console, machine);
  return 0;
}
