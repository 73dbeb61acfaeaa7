#pragma once
// Runs the real kael3 binary for command-line and smoke tests.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct Run_Result {
    int Status = -1;
    std::string Output; // standard output and standard error
};

inline Run_Result Run_Command(const std::string& command) {
    Run_Result r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.Output.append(buf.data(), n);
    int raw = pclose(pipe);
    r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    return r;
}

inline std::string Kael3(const std::string& args) {
    return std::string("'") + KAEL3_BINARY + "' " + args;
}
