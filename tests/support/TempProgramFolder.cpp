#include "support/TempProgramFolder.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

TempProgramFolder::TempProgramFolder(bool withShippedFiles)
{
    m_previous = ProgramFolder::path();
    ProgramFolder::setPath(m_dir.path());
    if (!withShippedFiles)
        return;
    const QString source = QStringLiteral(KARVO_SOURCE_DIR "/data/program");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = QDir(source).relativeFilePath(from);
        QDir().mkpath(QFileInfo(m_dir.filePath(rel)).path());
        QFile::copy(from, m_dir.filePath(rel));
    }
}

TempProgramFolder::~TempProgramFolder()
{
    ProgramFolder::setPath(m_previous);
}
