#pragma once

#include <QString>
#include <exception>

// A run-time failure as the program reports it: a number and a Spanish
// description ("6, Desbordamiento"). Database failures carry SQLite's code
// and message.
class KarvoError : public std::exception
{
public:
    KarvoError() = default;
    KarvoError(int number, QString description);

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override;

    static KarvoError overflow();            // 6
    static KarvoError typeMismatch();        // 13
    static KarvoError subscriptOutOfRange(); // 9
    static KarvoError fileNotFound();        // 53
    static KarvoError itemNotFound();        // 3265, a field that does not exist

private:
    int m_number = 0;
    QString m_description;
    QByteArray m_what;
};
