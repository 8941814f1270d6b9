#pragma once

#include <QString>
#include <QTemporaryDir>

// A small disk of a test's own: a tmpfs of the size given, mounted on a new
// folder inside a mount namespace of the calling thread's own, so that the
// mount goes with the process however it ends and no other process sees it.
// It needs the right to mount (root, as on the developers' and CI's
// machines); valido() is false elsewhere, with the reason in motivo(), and
// the test skips that case.
//
// Only the thread that made it (the test's main thread) and the processes it
// starts see the disk.
class DiscoPequeno
{
public:
    explicit DiscoPequeno(qint64 bytes);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    bool valido() const { return m_montado; }
    const QString &motivo() const { return m_motivo; }
    QString ruta() const { return m_dir.filePath(QStringLiteral("disc")); }

    // Fills the disk with a file of its own (".omple") until about `bytes`
    // stay free; false when it could not.
    bool omplir(qint64 bytes);
    // Removes that file.
    void buidar();
    // The bytes free now.
    qint64 lliures() const;

private:
    QTemporaryDir m_dir;
    bool m_montado = false;
    QString m_motivo;
};
