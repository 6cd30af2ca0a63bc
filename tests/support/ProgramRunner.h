#pragma once
// Runs the real program, as a reviewer or a test script would, and collects what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct ProgramResult {
    int code = -1;
    std::string out; // standard output and error together
};

// args are appended to the program path as they stand (the caller quotes nothing it does not control).
// The shell runs wrapper first: "VAR=x", "setpriv ...", or "ulimit -f 0; exec" (ends with what starts
// the program).
inline ProgramResult RunProgramUnder(const std::string& wrapper, const std::string& args) {
    ProgramResult r;
    FILE* pipe = popen((wrapper + " " + TE_PROGRAM + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline ProgramResult RunProgram(const std::string& args) {
    return RunProgramUnder("", args);
}

} // namespace testsupport
