// Every input kept in a target's corpus (its seeds and the inputs of crashes found) runs
// through the target once more, built without libFuzzer: a fault that was mended stays so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/case_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

TEST(Corpus, EveryKeptInputRunsThrough) {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(BLOTBOOK_CORPUS)) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no inputs in " << BLOTBOOK_CORPUS;
  blotbook::testing::for_each_case(inputs, [](const fs::path& input) {
    std::ifstream in(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        0);
  });
}

}  // namespace
