#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

// Who may change a file or folder. What the program runs or loads (a
// companion program, the certificate store's module list) and the folders
// it takes them from must be out of other accounts' reach, from the root
// down: an account that may rename a folder anywhere above could put its
// own in its place.
//
// What is checked is what is used: openTrusted hands back the descriptor of
// the entry it checked, and the caller reaches the entry only through it.
namespace FileOwnership {

// An open descriptor, closed with the object.
class Handle
{
public:
    Handle() = default;
    explicit Handle(int fd) : m_fd(fd) {}
    ~Handle();
    Handle(Handle &&other) noexcept : m_fd(other.release()) {}
    Handle &operator=(Handle &&other) noexcept;
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    int fd() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release();

private:
    int m_fd = -1;
};

enum class Kind { Folder, File };

// What opening an entry gave.
struct Opened
{
    enum Outcome { Trusted, Missing, Refused };
    Outcome outcome = Missing;
    Handle handle; // an O_PATH descriptor of the entry when Trusted
    QString path;  // the entry, or the part of its path missing or refused
};

// The user's own private group: the primary group of the account running
// the program when it is named as the account and has no other member.
std::optional<gid_t> privateGroup();

// Whether only the user (or root) may change the entry open at `fd` and
// described by `st`: it belongs to the user or to root, is no symbolic
// link, and neither others nor its group may write it, unless the group is
// the user's private group and its access ACL (whose mask the group bits
// then are) gives write to no named user or group but the user and that
// group.
bool onlyOwnerWrites(int fd, const struct stat &st);
// Whether a folder on the way to a trusted entry keeps other accounts from
// renaming what it holds: as onlyOwnerWrites, or every account may write
// it but the sticky bit keeps each one to its own entries.
bool safeOnTheWay(int fd, const struct stat &st);

// Opens an absolute path from the root down, one name at a time, never
// following a symbolic link; every folder on the way must be safeOnTheWay
// and the entry itself, of the kind asked, onlyOwnerWrites. "." and ".."
// are taken as written (the path is cleaned first).
Opened openTrusted(const QString &absolutePath, Kind kind);
// The same for one name inside a folder opened by openTrusted (folderPath
// is its path, for the messages).
Opened openTrustedAt(const Handle &folder, const QString &folderPath, const QString &name, Kind kind);

// What opening a path the user chose gave.
struct Chosen
{
    Handle handle;             // open as asked, when valid
    int error = 0;             // otherwise the system's cause (errno), or
    bool anothersLink = false; // a symbolic link on the way is another account's
};

// Opens a path the user chose (a picture, the folder documents go to) with
// `flags`, from the root down (a relative path from the working folder),
// one name at a time. A symbolic link, on the way or at the end, is
// followed only when it is the user's or root's: the rule the kernel keeps
// in sticky shared folders, here kept in every folder, so that an account
// that may write a folder on the way can neither lead the program to a
// file of the user's it cannot read itself nor send what the program
// writes elsewhere. At most 40 links are followed (ELOOP). With
// `makeFolders`, each folder missing on the way, and at the end, is made
// with mode 0755 (so only the user may write it, whatever the umask; the
// mode masks an inherited default ACL too).
Chosen openChosenPath(const QString &path, int flags, bool makeFolders = false);

// Whether the entry at `name` in the folder open at `folder` (AT_FDCWD: a
// path from the working folder), not followed when it is a link, is the
// file or folder open at `fd`: asked of a name after using the descriptor
// (a rename went to this very file, the folder is still at its path), never
// to check a name before using it.
bool standsAt(int fd, int folder, const QByteArray &name);

// True when every account may write the folder or file (the shared
// temporary folders, a drive mounted without permissions).
bool writableByAll(const QString &path);

// True when the entry belongs to an account other than the user running
// the program and root (another user's home and what it holds).
bool ownedByAnotherUser(const QString &path);

} // namespace FileOwnership
