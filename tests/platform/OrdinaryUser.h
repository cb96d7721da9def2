#pragma once

#include <filesystem>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs check with the permissions of an ordinary user, so that file modes
// and folder permissions apply as they do for the program's users (root
// passes every permission check). Without root it runs in this process. As
// root it runs in a child process that first hands folder (and everything in
// it) to the user "nobody" and then drops to that user. check returns 0 when
// it saw what it expected, else a number that says what went wrong; it must
// not use test assertions, which do not reach the parent. kNoOrdinaryUser
// when root could not be dropped (a container without that right): skip then.
constexpr int kNoOrdinaryUser = 125;

template <class Check> int AsOrdinaryUser(const std::filesystem::path &folder, Check check) {
    if (::geteuid() != 0)
        return check();
    constexpr uid_t kNobody = 65534;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0)
            return kNoOrdinaryUser;
    if (::chown(folder.c_str(), kNobody, kNobody) != 0)
        return kNoOrdinaryUser;
    const pid_t child = ::fork();
    if (child < 0)
        return kNoOrdinaryUser;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kNoOrdinaryUser);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
