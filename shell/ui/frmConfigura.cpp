/*
 * Searches the given roots for a database in slices driven by a timer, so that the dialog stays
 * responsive on a single thread. Acceptar creates the search and starts the timer, and each tick
 * advances it by one slice. The last tick hands the outcome to ConfigurarRutaZud, whose code
 * acabar turns into a message and a dialog result. The timer being active is the only mark of a
 * running search, and done stops it whether the search ended or the user closed the window.
 */
#include "shell/ui/frmConfigura.h"

#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/ConfigurarRutaZud.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString TituloAplicacion = QStringLiteral("KarvoOstral");
constexpr int TramoMs = 30; // search time between two paints
} // namespace

frmConfigura::frmConfigura(QStringList raices, QWidget *parent) : QDialog(parent), m_raices(std::move(raices))
{
    setObjectName(QStringLiteral("frmConfigura"));
    setWindowTitle(QStringLiteral("Inicialització Karvo Ostral"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Karvo Ostral s'executa per primera vegada"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Premi Aceptar per iniciar la configuració"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    lblRutaZud = new QLabel(this);
    lblRutaZud->setObjectName(QStringLiteral("lblRutaZud"));
    lblRutaZud->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblRutaZud->setWordWrap(true);
    lblRutaZud->hide();
    cmdAcceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAcceptar->setObjectName(QStringLiteral("cmdAcceptar"));
    cmdAcceptar->setDefault(true);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lblRutaZud);
    layout->addWidget(cmdAcceptar, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
    WindowPlacement::centreOverOpener(this);

    m_temporizador = new QTimer(this);
    // An interval of zero fires again as soon as the pending events are handled: the search loses
    // no time, yet paints and clicks get their turn between slices.
    m_temporizador->setInterval(0);
    connect(m_temporizador, &QTimer::timeout, this, &frmConfigura::continuarBusqueda);
    connect(cmdAcceptar, &QPushButton::clicked, this, &frmConfigura::cmdAcceptar_Click);
}

frmConfigura::~frmConfigura() = default;

bool frmConfigura::buscando() const
{
    return m_temporizador->isActive();
}

void frmConfigura::cmdAcceptar_Click()
{
    // A second start would replace m_busqueda and begin the search from scratch.
    if (buscando())
        return;
    cmdAcceptar->setEnabled(false);
    m_busqueda = std::make_unique<BusquedaRutaZud>(m_raices);
    m_temporizador->start();
}

void frmConfigura::continuarBusqueda()
{
    const bool acabada = m_busqueda->avanzar(TramoMs);
    ProgressBar1->setValue(m_busqueda->progreso());
    if (!acabada)
        return;
    // Stopped before acabar, because a prompt that runs its own event loop would let the timer
    // fire again and finish the search twice.
    m_temporizador->stop();
    const QString encontrado = m_busqueda->encontrado();
    if (!encontrado.isEmpty()) {
        lblRutaZud->setText(QDir::toNativeSeparators(encontrado));
        lblRutaZud->show();
    }
    // Called with an empty path too; the code it returns tells the cases apart.
    acabar(ConfigurarRutaZud(encontrado));
}

void frmConfigura::acabar(qint16 resultado)
{
    switch (resultado) {
    case RutaZudNueva:
        Prompts::instance().show({QStringLiteral("S'han modificat els paràmetres de Configuració.\r\n"
                                                 "            Necessita reiniciar l'aplicació"),
                                  TituloAplicacion, PromptIcon::None, PromptButtons::Ok});
        // Terminar is 2, which keeps it apart from QDialog's own results: Rejected is 0, the same
        // as Continuar, and Accepted is 1.
        done(Terminar);
        break;
    case RutaZudNoTrobada:
        Prompts::instance().show({QStringLiteral("Atenció, s'ha produït el següent error:\r\n"
                                                 "No s'ha trobat la Base de Dades del TavroOstral"),
                                  TituloAplicacion, PromptIcon::Critical, PromptButtons::Ok});
        done(Terminar);
        break;
    // Any other code needs no message and lets the start-up go on.
    default:
        done(Continuar);
        break;
    }
}

void frmConfigura::done(int resultado)
{
    // Closing the window gives up the search; the start-up goes on without
    // a stored path (a rejected dialog gives Continuar).
    m_temporizador->stop();
    QDialog::done(resultado);
}
