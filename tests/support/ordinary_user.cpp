/*
 * Swaps a root process's groups and ids for nobody's and back again; for any other user the
 * constructor and destructor change nothing.
 */
#include "tests/support/ordinary_user.h"

#include <exception>
#include <filesystem>
#include <grp.h>
#include <stdexcept>
#include <unistd.h>

OrdinaryUser::OrdinaryUser()
{
    if (::geteuid() != 0)
        return;
    // Root's own groups would still open files to nobody.
    groups_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
    // The user id goes last: once it is nobody's, the process may no longer drop its groups.
    if (::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0 || ::setgroups(0, nullptr) != 0 ||
        ::setresgid(Nobody, Nobody, 0) != 0 || ::setresuid(Nobody, Nobody, 0) != 0)
        throw std::runtime_error("root cannot act as nobody here");
    switched_ = true;
}

// The user id comes back first, since setgroups needs root's rights again.
OrdinaryUser::~OrdinaryUser()
{
    if (!switched_)
        return;
    // Nothing can go on as root otherwise; a test that fails here must not go on.
    if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0)
        std::terminate();
}

void OrdinaryUser::own(const std::string& path)
{
    // This acts only while the effective user is root; once the process has become nobody, the
    // files it makes are nobody's already.
    if (::geteuid() == 0 && ::chown(path.c_str(), Nobody, Nobody) != 0)
        throw std::runtime_error("cannot give " + path + " to nobody");
}

std::string OrdinaryUser::copyToRun(const std::string& program, const std::string& folder)
{
    const std::filesystem::path copy = std::filesystem::path(folder) / std::filesystem::path(program).filename();
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    own(copy.string());
    return copy.string();
}
