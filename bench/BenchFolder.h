#pragma once

#include <QString>
#include <QTemporaryDir>

class Database;

// A temporary program folder for one figure: the program folder while it
// lives, the previous one set back when it goes.
class BenchFolder
{
public:
    // With `listas`, the folder holds the two small text lists the schema
    // upgrade reads (towns and street kinds).
    explicit BenchFolder(bool listas = false);
    ~BenchFolder();
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder &operator=(const BenchFolder &) = delete;

    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // The database file of the folder (karvo.mdb).
    QString database() const;
    // Opens the folder's database into `db` and brings its schema up to date.
    void abrirBaseDatos(Database &db) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
