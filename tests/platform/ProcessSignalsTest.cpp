#include "platform/os/ProcessSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process that writes past a file-size limit: with the signal ignored
// as main() ignores it, the write fails with EFBIG and the child goes on to
// report it; by default SIGXFSZ would end it mid-write.
TEST(ProcessSignals, FileSizeLimitFailsTheWriteInsteadOfKilling) {
    char path[] = "/tmp/kd-fsize-XXXXXX";
    const int probe = mkstemp(path);
    ASSERT_GE(probe, 0);
    close(probe);
    const pid_t pid = fork();
    if (pid == 0) {
        IgnoreFileSizeLimitSignal();
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(9);
        const int fd = open(path, O_WRONLY | O_TRUNC);
        const std::vector<char> block(64 * 1024, 'x');
        const ssize_t first = write(fd, block.data(), block.size());  // short: up to the limit
        const ssize_t second = write(fd, block.data(), block.size());  // past it: fails
        const bool reported = first == 4096 && second == -1 && errno == EFBIG;
        close(fd);
        _exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    unlink(path);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
