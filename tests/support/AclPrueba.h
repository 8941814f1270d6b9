#pragma once

#include <QString>

#include <cerrno>
#include <cstring>

// Access lists (POSIX ACLs) for the tests of what the program trusts: with
// an ACL, a file's or folder's group bits are the list's mask, and a named
// entry lets another account write through them.
namespace AclPrueba {

// Adds the entries, written as getfacl writes them and parted by commas
// ("u:65534:rwx,g:65534:r-x"), to the access ACL of the file or folder,
// and sets the mask they need (which the group bits then show). "{yo}"
// stands for the account running the test and "{grupo}" for its primary
// group. With `porDefecto`, to the folder's default ACL instead, which what
// is made in it inherits (begun from its access ACL when it has none). 0
// when done, else the error: EOPNOTSUPP where the file system keeps no ACLs
// (the test skips), EINVAL for entries it cannot read.
int anadir(const QString &ruta, const QString &entradas, bool porDefecto = false);

} // namespace AclPrueba

// Adds the entries to the ACL of the path (its default ACL with a third
// argument true), or skips the test where the file system keeps none.
#define ACL_O_SALTAR(ruta, entradas, ...)                                                                              \
    do {                                                                                                               \
        const int errorAcl = AclPrueba::anadir((ruta), (entradas)__VA_OPT__(, ) __VA_ARGS__);                          \
        if (errorAcl == EOPNOTSUPP)                                                                                    \
            QSKIP("the file system keeps no access lists");                                                            \
        QVERIFY2(errorAcl == 0, std::strerror(errorAcl));                                                              \
    } while (false)
