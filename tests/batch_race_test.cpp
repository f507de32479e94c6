/*
 * Runs the converter while a second process keeps replacing its batch file, and checks that the
 * foreign lines are never carried out. The child process is tied to the lifetime of an object, so
 * the race lasts exactly as long as the converter's run. As the timing differs each time, the test
 * repeats it and accepts two endings, each with its own state of the files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "machine/errors.h"
#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

constexpr uid_t nobody = 65534;

// Another user in the shared folder, rewriting RENAMEIT.BAT as fast as he can (removed
// and made again, so that the name is sometimes free) with a line that deletes the
// officer's file. Ended when it goes.
class BatchFileRewriter {
 public:
  explicit BatchFileRewriter(const std::filesystem::path& directory) {
    const std::string name = (directory / "RENAMEIT.BAT").string();
    constexpr std::string_view lines = "ECHO OFF\r\nDEL C:\\VICTIM.DAT\r\n";
    process_ = ::fork();
    // The parent returns with the child's id; the child stays in the constructor and never gets
    // back into the test.
    if (process_ != 0) return;
    // The group must change first, as after setuid the process lacks the right to do it. _exit
    // skips the cleanup the child inherited from the test program.
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(1);
    for (;;) {
      ::unlink(name.c_str());
      const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      // The open can fail while the converter's own file has the name; the loop then simply tries
      // again.
      if (file < 0) continue;
      if (::write(file, lines.data(), lines.size()) < 0) ::_exit(1);
      ::close(file);
    }
  }
  ~BatchFileRewriter() {
    ::kill(process_, SIGKILL);
    ::waitpid(process_, nullptr, 0);
  }
  BatchFileRewriter(const BatchFileRewriter&) = delete;
  BatchFileRewriter& operator=(const BatchFileRewriter&) = delete;

 private:
  pid_t process_ = -1;
};

TEST(BatchFileRace, LinesAnotherUserWritesUnderTheBatchFilesNameNeverRun) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  for (int attempt = 0; attempt < 20; ++attempt) {
    SCOPED_TRACE(attempt);
    Scenario<ScriptedMachine> run(Program::blotxfer);
    // Everyone may create files here, which the rewriter needs once it has given up root. The
    // sticky bit keeps it from removing files that belong to others.
    std::filesystem::permissions(run.directory.path(), std::filesystem::perms(01777));
    // Two records of 235 bytes in the old format, hence the two records of the current size
    // expected after a conversion.
    const std::string old_records(2 * 235, 'a');
    run.directory.write("POLICE/ARREST91.DAT", old_records);
    run.directory.write("VICTIM.DAT", "victim");
    run.machine.type("\r\rC:\\\rPOLICE\\\r1991\rC:\\\rPOLICE\\\rN\rY2\r");
    Ending ending = Ending::not_run;
    {
      const BatchFileRewriter rewriter(run.directory.path());
      ending = run.run();
    }
    // This must hold for either ending, so it comes before the two are told apart.
    EXPECT_EQ(run.directory.read("VICTIM.DAT"), "victim");
    if (ending == Ending::fatal_error) {
      // His file under the name: refused, the old file as it was.
      EXPECT_EQ(run.fatal_concerning, (run.directory.path() / "RENAMEIT.BAT").string());
      EXPECT_TRUE(run.machine.screen_dump().find(machine::file_of_another_user) !=
                  std::string::npos)
          << run.machine.screen_dump();
      EXPECT_EQ(run.directory.read("POLICE/ARREST91.DAT"), old_records);
    } else {
      ASSERT_EQ(ending, Ending::quit) << run.machine.screen_dump();
      EXPECT_EQ(run.directory.read("POLICE/ARREST91.OLD"), old_records);
      EXPECT_EQ(run.directory.read("POLICE/ARREST91.DAT").size(), 2 * records::record_size);
    }
  }
}

}  // namespace
}  // namespace blotbook::testing
