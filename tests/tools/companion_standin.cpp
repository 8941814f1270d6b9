// A stand-in companion program for the tests of the companion programs'
// start (tests/core/tst_programaauxiliar.cpp). It writes the name it was
// given (argv[0]) into "self.txt" of its working folder, then its working
// folder and its arguments, one a line, into "started.txt" there: written to
// "started.txt.tmp" and renamed once whole, so that a test never reads half
// of it. A script cannot stand in for this: its $0 is the path given to
// exec, whatever name the starter passed. Plain C++ and POSIX calls only.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool writeWhole(const std::string &path, const std::string &text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char *p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            ::close(fd);
            return false;
        }
        p += w;
        left -= size_t(w);
    }
    return ::close(fd) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr)
        return 1;
    const std::string folder = cwd;
    const std::string self = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    if (!writeWhole(folder + "/self.txt", self + "\n"))
        return 1;
    std::string started = folder + "\n";
    for (int i = 1; i < argc; ++i)
        started += std::string(argv[i]) + "\n";
    const std::string out = folder + "/started.txt";
    if (!writeWhole(out + ".tmp", started) || std::rename((out + ".tmp").c_str(), out.c_str()) != 0)
        return 1;
    return 0;
}
