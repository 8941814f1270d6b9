#include "platform/FileOwnership.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool estado(const QString &path, struct stat *st)
{
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), st) == 0;
}

bool propioORoot(uid_t uid)
{
    return uid == ::geteuid() || uid == 0;
}

} // namespace

namespace FileOwnership {

bool onlyOwnerWrites(const QString &path)
{
    struct stat st {};
    if (!estado(path, &st) || S_ISLNK(st.st_mode))
        return false;
    return propioORoot(st.st_uid) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool writableByAll(const QString &path)
{
    struct stat st {};
    return estado(path, &st) && !S_ISLNK(st.st_mode) && (st.st_mode & S_IWOTH) != 0;
}

bool ownedByAnotherUser(const QString &path)
{
    struct stat st {};
    return estado(path, &st) && !propioORoot(st.st_uid);
}

} // namespace FileOwnership
