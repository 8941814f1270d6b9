#include "sections/ui/frmDocumentosPresentados.h"

#include "kit/ui/Controles.h"
#include "sections/ui/AbrirImagen.h"
#include "store/ProyectoActual.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace Controles;

namespace {

struct Documento
{
    const char *caja;
    const char *texto;
    bool defecto;
};

struct Grupo
{
    const char *titulo;
    QList<Documento> documentos;
};

const QList<Grupo> kGrupos = {
    {"PER TOT TIPUS DE TRÀMIT",
     {{"chkElec1", "Impresos model baixa tensió", true},
      {"chkCertificado", "Certificat d'instal·lació elèctrica de baixa tensió", true},
      {"chkFotocopia", "Fotocòpia DNI o NIF Titular", true}}},
    {"EN EL CAS D'INSTAL·LACIONS AMB PROJECTE, AFEGIR-HI",
     {{"chkProyecto", "Projecte", false},
      {"chkCertificadoDireccion", "Certificat de direcció i acabament d'obra", false},
      {"chkContratoMantenimiento", "Contracte de manteniment quan s'escaigui", false},
      {"chkCertificadoInspeccion", "Certificat d'inspecció inicial quan s'escaigui, amb qualificació favorable", false}}},
    {"EN EL CAS D'INSTAL·LACIONS AMB MEMÒRIA TÈCNICA DE DISSENY, AFEGIR-HI",
     {{"chkEsquemaMemoria", "Esquema i memòria", true},
      {"chkCroquisEmplazamiento", "Croquis de l'emplaçament", true},
      {"chkCroquisTrazado", "Croquis del traçat de la instal·lació", true}}},
    {"EN EL CAS D'AMPLIACIÓ O REFORMA, AFEGIR-HI",
     {{"chkFotocopiaInscripcion", "Fotocòpia inscripció instal·lació existent", false}}},
};

} // namespace

frmDocumentosPresentados::frmDocumentosPresentados(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmDocumentosPresentados"), ctx, opener)
{
    auto *l = new QVBoxLayout(contenido());
    for (const Grupo &g : kGrupos) {
        auto *grupo = new QGroupBox(QString::fromUtf8(g.titulo), contenido());
        auto *gl = new QVBoxLayout(grupo);
        for (const Documento &d : g.documentos)
            gl->addWidget(marca(grupo, d.caja, QString::fromUtf8(d.texto)));
        if (QLatin1String(g.titulo).startsWith(QLatin1String("EN EL CAS D'INSTAL·LACIONS AMB MEM"))) {
            auto *croquis = new QHBoxLayout;
            croquis->addWidget(etiqueta(grupo, QStringLiteral("Croquis")));
            auto *txtCroquis = caja(grupo, "txtCroquis", true);
            croquis->addWidget(txtCroquis);
            auto *cmdCroquis = new QPushButton(QStringLiteral("..."), grupo);
            cmdCroquis->setObjectName(QStringLiteral("cmdCroquis"));
            auto *cmdLimpia = new QPushButton(QStringLiteral("Neteja"), grupo);
            cmdLimpia->setObjectName(QStringLiteral("cmdLimpia"));
            croquis->addWidget(cmdCroquis);
            croquis->addWidget(cmdLimpia);
            gl->addLayout(croquis);
            connect(cmdLimpia, &QPushButton::clicked, txtCroquis, &QLineEdit::clear);
            connect(cmdCroquis, &QPushButton::clicked, this, [this, txtCroquis] {
                AbrirImagen::mostrar(this, [txtCroquis](const QString &archivo) { txtCroquis->setText(archivo); });
            });
        }
        l->addWidget(grupo);
    }
    auto *solicitud = new QGroupBox(QStringLiteral("EN EL CAS DE LA SOLICITUD DE TRAMITACIÓ"), contenido());
    auto *sl = new QGridLayout(solicitud);
    sl->addWidget(etiqueta(solicitud, QStringLiteral("Nom persona autoritzada")), 0, 0);
    sl->addWidget(etiqueta(solicitud, QStringLiteral("NIF")), 0, 1);
    sl->addWidget(caja(solicitud, "txtNomSolicitant"), 1, 0);
    sl->addWidget(caja(solicitud, "txtNifSolicitant"), 1, 1);
    l->addWidget(solicitud);
}

void frmDocumentosPresentados::cargarDefectos(FailureReport &)
{
    for (const Grupo &g : kGrupos)
        for (const Documento &d : g.documentos)
            contenido()->findChild<QCheckBox *>(QLatin1String(d.caja))->setChecked(d.defecto);
    contenido()->findChild<QLineEdit *>(QStringLiteral("txtCroquis"))->setText(ctx().p.cabecera.RutaCroquis);
}
