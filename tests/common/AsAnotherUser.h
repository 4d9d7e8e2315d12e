#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

// Acts as another user for a while: a test run by the administrator, who may
// open and write anything, becomes the user nobody (effective ids only, so
// that it can come back); a test run by a user stays that user, for whom a
// file without rights is as closed as another user's.
class AsAnotherUser
{
public:
    AsAnotherUser();
    ~AsAnotherUser();
    AsAnotherUser(const AsAnotherUser &) = delete;
    AsAnotherUser &operator=(const AsAnotherUser &) = delete;

    // Lets the other user reach and change what lies in `folder`.
    static void openToOthers(const QString &folder);

    // A group other than the one this process gives its new files, which the
    // test may give a file; none for a user who belongs to no other group.
    static std::optional<gid_t> anotherGroup();

    // The user the administrator acts as, and that user's group.
    static constexpr uid_t nobody = 65534;
    static constexpr gid_t nogroup = 65534;

private:
    bool m_root;
};
