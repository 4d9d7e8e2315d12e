#include "AsAnotherUser.h"

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <unistd.h>

AsAnotherUser::AsAnotherUser() : m_root(::geteuid() == 0)
{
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
