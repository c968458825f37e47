#pragma once

// Starts a private Xvfb for a test that needs a real X server, and ends it again.

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class XvfbServer
{
public:
    XvfbServer()
    {
        int fds[2];
        if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0)
            return;
        mPid = fork();
        if (mPid == 0)
        {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                  "tcp", "-noreset", (char*)nullptr);
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        ssize_t n = mPid > 0 ? read(fds[0], buffer, sizeof(buffer) - 1) : 0;
        close(fds[0]);
        if (n > 0)
            mDisplay = ":" + std::to_string(atoi(buffer));
    }
    ~XvfbServer()
    {
        if (mPid > 0)
        {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    // "" when no server could be started.
    const std::string& Display() const { return mDisplay; }

private:
    pid_t mPid = -1;
    std::string mDisplay;
};
