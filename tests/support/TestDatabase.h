#pragma once

#include "support/TempProgramFolder.h"

#include <QString>

class Database;

// A temporary program folder holding the shipped data files and a fresh,
// fully created and upgraded karvo.mdb, with Database::shared() open on it
// while the object lives. The database is created once per process and
// copied for each use.
//
//   TestDatabase t;
//   Database &db = t.db();   // the same as Database::shared()
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    Database &db();
    QString folder() const { return m_folder.path(); }
    QString path() const; // the karvo.mdb file

private:
    TempProgramFolder m_folder;
};
