// A folder mirrored through FUSE onto another, on a file system that, like a
// network share opened by the desktop or a virtual machine's shared folder,
// makes no hard links and cannot rename without replacing:
//
//     zam-test-mirrorwithoutlinks [--link-error NAME] [--rename-error NAME] SOURCE MOUNTPOINT
//
// A link is refused with NAME (EROFS unless told), a rename that may not
// replace with its own NAME (EINVAL unless told); everything else is passed
// on to SOURCE. Prints "mounted" once the mirror stands at MOUNTPOINT, and
// takes it away again when terminated or when the program that started it
// ends. Without the right to mount, says why and exits with 1.

#define FUSE_USE_VERSION 31

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fuse3/fuse.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

int source = -1; // the mirrored folder
int linkError = EROFS;
int renameError = EINVAL;

// The path FUSE gives ("/", "/a/b") relative to the mirrored folder.
const char *inSource(const char *path)
{
    return path[1] == '\0' ? "." : path + 1;
}

int result(int returned)
{
    return returned < 0 ? -errno : 0;
}

// Files made here belong to whoever made them, as on any file system.
void giveToCaller(const char *path)
{
    const fuse_context *caller = fuse_get_context();
    [[maybe_unused]] const int given = ::fchownat(source, inSource(path), caller->uid, caller->gid,
                                                  AT_SYMLINK_NOFOLLOW);
}

// The file system's operations, each passed on to the mirrored folder.
namespace op {

void *init(fuse_conn_info *, fuse_config *config)
{
    config->use_ino = 1;
    // What another program changes in the mirrored folder shows at once.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return nullptr;
}

int getattr(const char *path, struct stat *status, fuse_file_info *file)
{
    if (file)
        return result(::fstat(int(file->fh), status));
    return result(::fstatat(source, inSource(path), status, AT_SYMLINK_NOFOLLOW));
}

int readlink(const char *path, char *target, size_t size)
{
    const ssize_t length = ::readlinkat(source, inSource(path), target, size - 1);
    if (length < 0)
        return -errno;
    target[length] = '\0';
    return 0;
}

int mknod(const char *path, mode_t mode, dev_t device)
{
    if (::mknodat(source, inSource(path), mode, device) != 0)
        return -errno;
    giveToCaller(path);
    return 0;
}

int mkdir(const char *path, mode_t mode)
{
    if (::mkdirat(source, inSource(path), mode) != 0)
        return -errno;
    giveToCaller(path);
    return 0;
}

int unlink(const char *path)
{
    return result(::unlinkat(source, inSource(path), 0));
}

int rmdir(const char *path)
{
    return result(::unlinkat(source, inSource(path), AT_REMOVEDIR));
}

int symlink(const char *target, const char *path)
{
    if (::symlinkat(target, source, inSource(path)) != 0)
        return -errno;
    giveToCaller(path);
    return 0;
}

int rename(const char *from, const char *to, unsigned int flags)
{
    if (flags != 0)
        return -renameError;
    return result(::renameat(source, inSource(from), source, inSource(to)));
}

int link(const char *, const char *)
{
    return -linkError;
}

int chmod(const char *path, mode_t mode, fuse_file_info *file)
{
    if (file)
        return result(::fchmod(int(file->fh), mode));
    return result(::fchmodat(source, inSource(path), mode, 0));
}

int chown(const char *path, uid_t user, gid_t group, fuse_file_info *file)
{
    if (file)
        return result(::fchown(int(file->fh), user, group));
    return result(::fchownat(source, inSource(path), user, group, AT_SYMLINK_NOFOLLOW));
}

int truncate(const char *path, off_t size, fuse_file_info *file)
{
    if (file)
        return result(::ftruncate(int(file->fh), size));
    const int descriptor = ::openat(source, inSource(path), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -errno;
    const int truncated = result(::ftruncate(descriptor, size));
    ::close(descriptor);
    return truncated;
}

int utimens(const char *path, const timespec times[2], fuse_file_info *file)
{
    if (file)
        return result(::futimens(int(file->fh), times));
    return result(::utimensat(source, inSource(path), times, AT_SYMLINK_NOFOLLOW));
}

int open(const char *path, fuse_file_info *file)
{
    const int descriptor = ::openat(source, inSource(path), (file->flags & ~O_NOFOLLOW) | O_CLOEXEC);
    if (descriptor < 0)
        return -errno;
    file->fh = uint64_t(descriptor);
    return 0;
}

int create(const char *path, mode_t mode, fuse_file_info *file)
{
    const int descriptor = ::openat(source, inSource(path), file->flags | O_CREAT | O_CLOEXEC, mode);
    if (descriptor < 0)
        return -errno;
    giveToCaller(path);
    file->fh = uint64_t(descriptor);
    return 0;
}

int read(const char *, char *buffer, size_t size, off_t offset, fuse_file_info *file)
{
    const ssize_t read = ::pread(int(file->fh), buffer, size, offset);
    return read < 0 ? -errno : int(read);
}

int write(const char *, const char *buffer, size_t size, off_t offset, fuse_file_info *file)
{
    const ssize_t written = ::pwrite(int(file->fh), buffer, size, offset);
    return written < 0 ? -errno : int(written);
}

int statfs(const char *path, struct statvfs *status)
{
    const int descriptor = ::openat(source, inSource(path), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -errno;
    const int stated = result(::fstatvfs(descriptor, status));
    ::close(descriptor);
    return stated;
}

int release(const char *, fuse_file_info *file)
{
    ::close(int(file->fh));
    return 0;
}

int fsync(const char *, int dataOnly, fuse_file_info *file)
{
    return result(dataOnly ? ::fdatasync(int(file->fh)) : ::fsync(int(file->fh)));
}

int readdir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t, fuse_file_info *, fuse_readdir_flags)
{
    const int descriptor = ::openat(source, inSource(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return -errno;
    DIR *folder = ::fdopendir(descriptor);
    if (!folder) {
        ::close(descriptor);
        return -errno;
    }
    while (const dirent *entry = ::readdir(folder)) {
        struct stat status = {};
        status.st_ino = entry->d_ino;
        status.st_mode = mode_t(DTTOIF(entry->d_type));
        if (fill(buffer, entry->d_name, &status, 0, fuse_fill_dir_flags(0)) != 0)
            break;
    }
    ::closedir(folder);
    return 0;
}

} // namespace op

int errorNamed(const std::string &name)
{
    for (const auto &[known, error] : {std::pair{"EROFS", EROFS}, {"EPERM", EPERM}, {"ENOSYS", ENOSYS},
                                       {"EINVAL", EINVAL}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EACCES", EACCES}}) {
        if (name == known)
            return error;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Never left mounted by a test that ended without taking it away.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--link-error" || argument == "--rename-error") && i + 1 < argc) {
            const int error = errorNamed(argv[++i]);
            if (error == 0) {
                std::fprintf(stderr, "unknown error name %s\n", argv[i]);
                return 2;
            }
            (argument == "--link-error" ? linkError : renameError) = error;
        } else {
            folders.push_back(argument);
        }
    }
    if (folders.size() != 2) {
        std::fprintf(stderr, "usage: %s [--link-error NAME] [--rename-error NAME] SOURCE MOUNTPOINT\n", argv[0]);
        return 2;
    }
    source = ::open(folders[0].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (source < 0) {
        std::fprintf(stderr, "%s: %s\n", folders[0].c_str(), std::strerror(errno));
        return 1;
    }

    fuse_operations operations = {};
    operations.init = op::init;
    operations.getattr = op::getattr;
    operations.readlink = op::readlink;
    operations.mknod = op::mknod;
    operations.mkdir = op::mkdir;
    operations.unlink = op::unlink;
    operations.rmdir = op::rmdir;
    operations.symlink = op::symlink;
    operations.rename = op::rename;
    operations.link = op::link;
    operations.chmod = op::chmod;
    operations.chown = op::chown;
    operations.truncate = op::truncate;
    operations.utimens = op::utimens;
    operations.open = op::open;
    operations.create = op::create;
    operations.read = op::read;
    operations.write = op::write;
    operations.statfs = op::statfs;
    operations.release = op::release;
    operations.fsync = op::fsync;
    operations.readdir = op::readdir;

    // The kernel checks the permissions, as on any file system.
    char name[] = "zam-test-mirrorwithoutlinks";
    char option[] = "-o";
    char options[] = "default_permissions,fsname=mirror,subtype=withoutlinks";
    char *fuseArguments[] = {name, option, options, nullptr};
    fuse_args arguments = FUSE_ARGS_INIT(3, fuseArguments);
    fuse *mirror = fuse_new(&arguments, &operations, sizeof operations, nullptr);
    if (!mirror)
        return 1;
    if (fuse_mount(mirror, folders[1].c_str()) != 0) {
        fuse_destroy(mirror);
        return 1; // libfuse has said why
    }
    std::printf("mounted\n");
    std::fflush(stdout);
    fuse_set_signal_handlers(fuse_get_session(mirror));
    const int looped = fuse_loop(mirror);
    fuse_remove_signal_handlers(fuse_get_session(mirror));
    fuse_unmount(mirror);
    fuse_destroy(mirror);
    return looped == 0 ? 0 : 1;
}
