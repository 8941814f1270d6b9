#pragma once

#include <QWidget>
#include <memory>

class cFTP;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Actualitzar Software": downloads and installs the program's update on
// "Iniciar" and, when it succeeded, ends the program (through the prompts
// service). While a run is in progress the window stays alive (status line
// and bar), a second "Iniciar" does nothing and the window cannot be
// closed.
class frmActualizar : public QWidget
{
    Q_OBJECT
public:
    explicit frmActualizar(QWidget *opener = nullptr);
    ~frmActualizar() override;

    QLabel *Label1 = nullptr;
    QLineEdit *txtPanel = nullptr;
    QProgressBar *pb = nullptr;
    QPushButton *cmdIniciar = nullptr;
    std::unique_ptr<cFTP> mFtp;

    bool enCurso() const { return m_enCurso; }

    void cmdIniciar_Click();
    void mFTP_FileTransferProgress(qint32 lCurrentBytes, qint32 lTotalBytes);
    void mFTP_EstatFTP(const QString &Miss);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_enCurso = false;
};

void registerFrmActualizar();
