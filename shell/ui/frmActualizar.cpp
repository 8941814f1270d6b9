/*
 * Runs the program's update from one button. The click handler checks the settings and the
 * connection, builds the transfer object, wires its signals and calls ActualitzarPrograma, which
 * returns once the run is over. Meanwhile the transfer's signals arrive in the two mFTP slots,
 * which refresh the window and pump the event loop. Pumping also delivers clicks and close
 * requests, so m_enCurso is held for the length of that call to turn both away.
 */
#include "shell/ui/frmActualizar.h"

#include "kit/ui/WindowRegistry.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/ConfiguracionActualizacion.h"
#include "shell/net/ActualitzarPrograma.h"
#include "shell/net/ConexionInternet.h"
#include "shell/net/cFTP.h"
#include "store/Sesion.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmActualizar::frmActualizar(QWidget *opener) : QWidget(opener, Qt::Window)
{
    setObjectName(QStringLiteral("frmActualizar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Actualitzar Software"));

    Label1 = new QLabel(QStringLiteral("ACTUALITZACIÓ KARVO OSTRAL"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Label1->setAlignment(Qt::AlignCenter);
    txtPanel = new QLineEdit(this);
    txtPanel->setObjectName(QStringLiteral("txtPanel"));
    txtPanel->setReadOnly(true);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setTextVisible(false);
    pb->setValue(0);
    cmdIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    cmdIniciar->setObjectName(QStringLiteral("cmdIniciar"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtPanel);
    layout->addWidget(pb);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdIniciar);
    botones->addStretch();
    layout->addLayout(botones);
    resize(420, 160);
    WindowPlacement::centreOverOpener(this);

    connect(cmdIniciar, &QPushButton::clicked, this, &frmActualizar::cmdIniciar_Click);
}

// Defined here, where cFTP is a complete type: the header only forward-declares it, and the
// unique_ptr member needs the full class to delete it.
frmActualizar::~frmActualizar() = default;

void frmActualizar::cmdIniciar_Click()
{
    // The slots pump events in the middle of a run, so this method can be entered again before the
    // first call has returned.
    if (m_enCurso)
        return;
    if (!ConfiguracionActualizacion::comprobar())
        return;
    const ConfiguracionActualizacion configuracion = ConfiguracionActualizacion::leer();
    if (!HayConexionInternet(configuracion.DireccionPrueba)) {
        Prompts::instance().show({QStringLiteral("Atenció, per poder actualitzar és necessari tenir conexió a Internet ..."),
                                  QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
        return;
    }

    // Set only after the checks above, so an early return leaves the button usable for another
    // try.
    m_enCurso = true;
    cmdIniciar->setEnabled(false);
    sesion().Idioma = QStringLiteral("cat");
    // Each run gets a new object. Assigning it destroys the one of the previous run together with
    // its connections, so a second try does not report progress twice.
    mFtp = std::make_unique<cFTP>();
    mFtp->setCertificadosConfianza(configuracion.CertificadosServidor);
    connect(mFtp.get(), &cFTP::FileTransferProgress, this, &frmActualizar::mFTP_FileTransferProgress);
    connect(mFtp.get(), &cFTP::EstatFTP, this, &frmActualizar::mFTP_EstatFTP);

    QString motivo;
    // The result is true on failure, not on success; motivo then may carry the reason.
    const bool fallo = ActualitzarPrograma(Actualizacion::ArchivoPrograma, Actualizacion::ArchivoActualizacion,
                                           configuracion.ClaveArchivo, Actualizacion::CarpetaRemota, *mFtp, &motivo);
    // Cleared before the prompts and endProgram, because closeEvent refuses to close the window as
    // long as it is set.
    m_enCurso = false;
    cmdIniciar->setEnabled(true);
    if (!fallo) {
        txtPanel->setText(QStringLiteral(" Actualització finalitzada correctament ... "));
        Prompts::instance().show({QStringLiteral("Actualització finalitzada correctament ...\n"
                                                 "Es necessari tornar a executar l'aplicació ..."),
                                  QStringLiteral("Info"), PromptIcon::Information, PromptButtons::Ok});
        Prompts::instance().endProgram();
        return;
    }
    txtPanel->setText(QStringLiteral(" ERROR! "));
    // The standard text, then why.
    QString texto = QStringLiteral("Hi ha hagut errors en el procés ...\nTorni a executar l'actualització ...");
    if (!motivo.isEmpty())
        texto += QStringLiteral("\n\n") + motivo;
    Prompts::instance().show({texto, QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
}

void frmActualizar::mFTP_FileTransferProgress(qint32 lCurrentBytes, qint32 lTotalBytes)
{
    // The range is set before the value, since a progress bar ignores values outside its range.
    // For 500 of 2000 bytes it becomes 0 to 2000 and the bar stands at a quarter. When
    // textoProgreso gives an empty text, both the status line and the value are skipped.
    pb->setMaximum(lTotalBytes);
    pb->setMinimum(0);
    const QString texto = Actualizacion::textoProgreso(lCurrentBytes, lTotalBytes);
    if (!texto.isEmpty()) {
        txtPanel->setText(texto);
        pb->setValue(lCurrentBytes);
    }
    // The transfer holds the GUI thread, so without this call neither the bar nor the text would
    // be repainted until it ended.
    QCoreApplication::processEvents();
}

void frmActualizar::mFTP_EstatFTP(const QString &Miss)
{
    txtPanel->setText(Miss);
    QCoreApplication::processEvents();
}

void frmActualizar::closeEvent(QCloseEvent *event)
{
    // Closing would delete the window, and mFtp with it, while cmdIniciar_Click is still using
    // them further up the stack.
    if (m_enCurso) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void registerFrmActualizar()
{
    WindowRegistry::add(QStringLiteral("frmActualizar"), [](QWidget *opener) { return new frmActualizar(opener); });
}
