/*
 * Switches the effective user and group in the constructor and back in the destructor, and does
 * neither when the test was not started by root.
 */
#include "AsAnotherUser.h"

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <unistd.h>
#include <vector>

AsAnotherUser::AsAnotherUser() : m_root(::geteuid() == 0)
{
    // The group goes first: once the user is nobody, the right to change it is gone. The
    // destructor goes the other way round for the same reason.
    if (m_root && (::setegid(nogroup) != 0 || ::seteuid(nobody) != 0))
        qFatal("Cannot give up the administrator's rights");
}

AsAnotherUser::~AsAnotherUser()
{
    if (m_root && (::seteuid(0) != 0 || ::setegid(0) != 0))
        qFatal("Cannot take the administrator's rights back");
}

void AsAnotherUser::openToOthers(const QString &folder)
{
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

std::optional<gid_t> AsAnotherUser::anotherGroup()
{
    if (::geteuid() == 0)
        return nogroup;
    // The first call only counts, the second fills; a failure (-1) counts as no groups.
    std::vector<gid_t> groups(size_t(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    for (const gid_t group : groups) {
        if (group != ::getegid())
            return group;
    }
    return std::nullopt;
}
