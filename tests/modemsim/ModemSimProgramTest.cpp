// The simulator as a program: started from its argument vector, it prints where it answers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

TEST(ModemSimProgram, PrintsReadyWithItsAddress) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // In the child, stdout is redirected into the pipe and the simulator replaces the process;
  // _exit(127) runs only if execl fails.
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(MODEMSIM_PATH, "modemsim", "--host", "127.0.0.1", "--port", "0", "--mac", "0050ba00abcd",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* stream = fdopen(out[0], "r");
  char line[256] = {};
  // Only the first line is read; the child is then stopped with SIGTERM and reaped, and it must
  // exit normally with status 0.
  const bool read = std::fgets(line, sizeof line, stream) != nullptr;
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  std::fclose(stream);
  ASSERT_TRUE(read);
  char host[64] = {};
  unsigned port = 0;
  char mac[64] = {};
  ASSERT_EQ(std::sscanf(line, "READY %63s %u %63s", host, &port, mac), 3) << line;
  EXPECT_STREQ(host, "127.0.0.1");
  // Port 0 lets the system pick the port, so any nonzero port passes.
  EXPECT_GT(port, 0u);
  // The MAC was passed in lower case and must be printed in upper case.
  EXPECT_STREQ(mac, "0050BA00ABCD");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
