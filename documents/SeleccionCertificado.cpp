/*
 * Chooses the certificate that signs a document and hands the choice on through the shared print
 * state. Loading opens the certificate store, asking for its password if needed, keeps the
 * certificates valid at that moment and reads the proposed company and town from the database.
 * Signing then takes a row of that list, so a successful load has to come first. Cancelling
 * empties the same four fields of the print state that signing fills.
 */
#include "documents/SeleccionCertificado.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "platform/Prompts.h"
#include "store/EstadoImpresion.h"

#include <QDateTime>
#include <QDir>

namespace {

const QString ErrorComponentes = QStringLiteral("Atenció, error en components Certificat Digital");

void errorCarga(const QString &detalle)
{
    Prompts::error(detalle.isEmpty() ? ErrorComponentes : ErrorComponentes + QLatin1Char('\n') + detalle);
}

} // namespace

const QString SeleccionCertificado::TituloAplicacion = QStringLiteral("KarvoOstral");

SeleccionCertificado::SeleccionCertificado(Database &db) : m_db(db) {}

// Failing to open the store shows a message and sets m_avisoMostrado; giving up on the password
// returns false with the flag still unset, which keeps the two outcomes apart.
bool SeleccionCertificado::abrirAlmacen(const PedirClave &pedirClave)
{
    QString motivo;
    if (!AlmacenCertificados::abrir(&motivo)) {
        errorCarga(motivo);
        m_avisoMostrado = true;
        return false;
    }
    while (AlmacenCertificados::necesitaClave()) {
        // An empty callback counts as giving up, so the loop cannot spin without anyone to ask. A
        // wrong password shows an error and asks again, with no limit on attempts.
        const std::optional<QString> clave = pedirClave ? pedirClave() : std::nullopt;
        if (!clave)
            return false;
        if (AlmacenCertificados::comprobarClave(*clave))
            break;
        Prompts::error(QStringLiteral("La contrasenya del magatzem de certificats no és correcta."));
    }
    return true;
}

bool SeleccionCertificado::cargar(const PedirClave &pedirClave)
{
    m_certificados.clear();
    m_empresa.clear();
    m_poblacion.clear();
    m_avisoMostrado = false;
    // A store not made yet lists nothing, as an empty one does; one that
    // is there but cannot be opened is a fault.
    const bool existe = AlmacenCertificados::abierto() || AlmacenCertificados::existe();
    if (existe && !abrirAlmacen(pedirClave))
        return false;

    if (existe)
        m_certificados = AlmacenCertificados::certificadosValidos(QDateTime::currentDateTime());
    if (m_certificados.isEmpty()) {
        const QString carpeta =
            existe ? AlmacenCertificados::carpetaAbierta() : AlmacenCertificados::carpetaConfigurada();
        Prompts::error(QStringLiteral("No hi ha cap certificat digital vàlid al magatzem de certificats %1: "
                                      "cal un certificat amb la seva clau privada i dins del seu període de validesa.")
                           .arg(QDir::toNativeSeparators(carpeta)));
        m_avisoMostrado = true;
        return false;
    }

    try {
        const RecordSet rs =
            m_db.query(QStringLiteral("SELECT Nombre, Poblacion FROM Empresa WHERE IdEmpresa = 1"));
        // With no company row both texts stay empty and the load still succeeds.
        if (!rs.isEmpty()) {
            // A company row without a name or town proposes empty boxes.
            m_empresa = rs.value(0, 0).toString();
            m_poblacion = rs.value(0, 1).toString();
        }
    } catch (const KarvoError &e) {
        errorCarga(e.description());
        m_avisoMostrado = true;
        // Emptying the list makes firmar refuse any row after this failure.
        m_certificados.clear();
        return false;
    }
    return true;
}

bool SeleccionCertificado::firmar(int fila, const QString &empresa, const QString &poblacion) const
{
    // The row indexes the list of the last cargar: with three certificates 0 to 2 pass, while -1
    // or 3 shows the message and leaves the print state untouched.
    if (fila < 0 || fila >= m_certificados.size()) {
        Prompts::instance().show({QStringLiteral("No s'ha seleccionat cap certificat"), TituloAplicacion,
                                  PromptIcon::Critical, PromptButtons::Ok});
        return false;
    }
    EstadoImpresion &e = estadoImpresion();
    const CertificadoDisponible &c = m_certificados.at(fila);
    e.SujetoCertificado = c.sujeto;
    e.CertificadoFirma = c.identificador;
    e.EmpresaFirma = empresa;
    e.PoblacionFirma = poblacion;
    return true;
}

// The loaded list is kept, so firmar can still be called afterwards without another load.
void SeleccionCertificado::cancelar()
{
    EstadoImpresion &e = estadoImpresion();
    e.SujetoCertificado.clear();
    e.CertificadoFirma.clear();
    e.EmpresaFirma.clear();
    e.PoblacionFirma.clear();
}
