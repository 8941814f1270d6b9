#pragma once

#include <QString>

// Who may change a file or folder. What the program runs or loads (a
// companion program, the certificate store's module list) and the folders
// it takes them from must be out of other accounts' reach.
namespace FileOwnership {

// True when the entry exists, is no symbolic link, belongs to the user
// running the program (or to root) and neither its group nor other accounts
// may write it.
bool onlyOwnerWrites(const QString &path);

// True when every account may write the folder or file (the shared
// temporary folders, a drive mounted without permissions).
bool writableByAll(const QString &path);

// True when the entry belongs to an account other than the user running
// the program and root (another user's home and what it holds).
bool ownedByAnotherUser(const QString &path);

} // namespace FileOwnership
