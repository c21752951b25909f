#pragma once

#include <string>

#ifdef _WIN32
// Windows's read-only attribute stops every user, an administrator too, so a
// test there has no one else to become.
class OrdinaryUser {
public:
    static void own(const std::string&) {}
};
#else
#include <sys/types.h>
#include <vector>

// While it lives, the process acts as an ordinary user whom file permissions
// stop. Root, whom they do not stop, becomes "nobody" in its real and effective
// ids, as access() checks the one and open() the other, and takes them back at
// the end through its saved ids, which stay root's. Anyone else stays who they
// are.
class OrdinaryUser {
public:
    static constexpr uid_t Nobody = 65534;

    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // Gives `path` to that user, as their own files would be: a folder made by
    // root for a test is otherwise closed to nobody.
    static void own(const std::string& path);

    // A copy of `program` in `folder`, one of that user's own, for them to run:
    // the build may lie in a checkout that only its owner may enter.
    static std::string copyToRun(const std::string& program, const std::string& folder);

private:
    bool switched_ = false;
    std::vector<gid_t> groups_;
};
#endif
