#include "support/TestDatabase.h"

#include "platform/Database.h"
#include "store/ActualizacionEsquema.h"
#include "store/BaseDatos.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// The template database, made on first use with the program folder of the
// first TestDatabase (which holds the shipped town and street-type files).
QString templateFile()
{
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        const QString path = dir.filePath(QStringLiteral("template.mdb"));
        Database db;
        AbrirBaseDatos(db, path);
        ActualizarEsquema(db);
        db.close();
        file = path;
    }
    return file;
}

} // namespace

TestDatabase::TestDatabase() : m_folder(true)
{
    const QString target = path();
    if (!QFile::copy(templateFile(), target))
        throw std::runtime_error("cannot copy the template database");
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Database::shared().open(target);
}

TestDatabase::~TestDatabase()
{
    Database::shared().close();
}

Database &TestDatabase::db()
{
    return Database::shared();
}

QString TestDatabase::path() const
{
    return m_folder.file(QStringLiteral("karvo.mdb"));
}
