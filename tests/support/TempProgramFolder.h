#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: the program folder points at it
// while it lives. With the shipped data files copied in when asked.
class TempProgramFolder
{
public:
    explicit TempProgramFolder(bool withShippedFiles = false);
    ~TempProgramFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
