/*
 * Loads, checks and saves the company row and the five technician rows, using m_empresa and
 * m_tecnicos as the boxes in between. guardar runs its checks and questions on those boxes first
 * and starts writing only after the last one is accepted. Slot i of m_tecnicos stands for the row
 * with IdTecnico i + 1. Rows are read and written in separate attempts on one shared
 * FailureReport, so a row that fails does not keep the next ones from being handled, and the
 * report is shown at the end.
 */
#include "catalogues/FichaEmpresa.h"

#include "catalogues/IdentificadorFiscal.h"
#include "catalogues/JuicioIdentificador.h"
#include "catalogues/PoblacionPorCodigoPostal.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "platform/RowWriter.h"

namespace {
const QString kTitulo = QStringLiteral("Empresa");

// An empty text is not a run of digits; otherwise formatoRegistro would turn an empty registration
// into nine zeros.
bool soloDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

// Only the four texts count. A slot with nothing but a category ticked is still empty, so guardar
// skips its checks and deletes its row.
bool DatosTecnico::vacio() const
{
    return nombre.trimmed().isEmpty() && apellidos.trimmed().isEmpty() && carnet.trimmed().isEmpty()
           && dni.trimmed().isEmpty();
}

FichaEmpresa::FichaEmpresa(Database &db) : m_db(db) {}

// The three separators are added even when a part is missing: street "Major", number "5" and no
// floor or door give "Major 5" followed by two blanks.
QString FichaEmpresa::direccionCompleta(const DatosEmpresa &e)
{
    return e.calle.trimmed() + QLatin1Char(' ') + e.numero.trimmed() + QLatin1Char(' ') + e.piso.trimmed()
           + QLatin1Char(' ') + e.puerta.trimmed();
}

// Pads a short number with zeros to nine digits, so "12345" becomes "000012345". A text with other
// characters, or with nine or more digits, is only trimmed.
QString FichaEmpresa::formatoRegistro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (soloDigitos(t) && t.size() < 9)
        return t.rightJustified(9, QLatin1Char('0'));
    return t;
}

void FichaEmpresa::cargar(qint16 &idTecnicoProyecto)
{
    FailureReport informe(kTitulo);
    // Reset first, so a missing row or a failed query shows empty boxes and not the values of an
    // earlier load.
    m_empresa = DatosEmpresa();
    informe.attempt([&] {
        const RecordSet rs = m_db.query(QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa = ?"), {1});
        if (rs.count() != 1)
            return;
        // Nulls (an e-mail stored before the column existed) show as empty.
        auto texto = [&](const char *columna) {
            // Each column has an attempt of its own inside the outer one: a column that cannot be
            // read gives an empty text and the following ones are still loaded.
            QString valor;
            // The names are decoded as UTF-8 because "Compañia" is not plain ASCII.
            informe.attempt([&] { valor = Conversions::valueToText(rs.field(QString::fromUtf8(columna))); });
            return valor;
        };
        m_empresa.nombre = texto("Nombre");
        m_empresa.dniCif = texto("Dni");
        m_empresa.registro = texto("Registro");
        m_empresa.calle = texto("Calle");
        m_empresa.numero = texto("Numero");
        m_empresa.piso = texto("Piso");
        m_empresa.puerta = texto("Puerta");
        m_empresa.poblacion = texto("Poblacion");
        m_empresa.codigoPostal = texto("CodigoPostal");
        m_empresa.provincia = texto("Provincia");
        m_empresa.telefono = texto("Telefono");
        m_empresa.fax = texto("Fax");
        m_empresa.movil = texto("Movil");
        m_empresa.email = texto("Email");
        m_empresa.compania = texto("Compañia");
    });
    // The stored town comes first, so the postcode fills only an empty one.
    informe.attempt([&] { CompletarPoblacion(m_db, m_empresa.poblacion, m_empresa.codigoPostal); });

    // The parameter is a reference, so the caller's own variable changes from 0 to 1.
    if (idTecnicoProyecto == 0)
        idTecnicoProyecto = 1;

    for (int i = 0; i < 5; ++i) {
        DatosTecnico &t = m_tecnicos.at(i);
        // Cleared before the query, so a slot without a stored row ends up empty.
        t = DatosTecnico();
        informe.attempt([&] {
            const RecordSet rs = m_db.query(QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico = ?"), {i + 1});
            if (rs.isEmpty())
                return;
            // Here the columns share one attempt: if one cannot be read, the fields after it stay
            // empty for this technician and the loop goes on with the next.
            t.apellidos = Conversions::valueToText(rs.field(QStringLiteral("Apellidos")));
            t.nombre = Conversions::valueToText(rs.field(QStringLiteral("Nombre")));
            t.carnet = Conversions::valueToText(rs.field(QStringLiteral("Carnet")));
            t.dni = Conversions::valueToText(rs.field(QStringLiteral("Dni")));
            const QString categoria = Conversions::valueToText(rs.field(QStringLiteral("Categoria")));
            // Only an exact "B" or "E" sets a flag. Any other category leaves both false, which
            // guardar writes back as an empty text.
            t.basica = categoria == QStringLiteral("B");
            t.especialista = categoria == QStringLiteral("E");
        });
    }
    informe.showIfFailed();
}

void FichaEmpresa::cambiarCodigoPostal(const QString &codigoPostal)
{
    // Stored before the lookup, so the typed postcode stays even if the lookup fails.
    m_empresa.codigoPostal = codigoPostal;
    FailureReport::run(kTitulo, [&] { CompletarPoblacion(m_db, m_empresa.poblacion, m_empresa.codigoPostal); });
}

// tecnico: 0 for the company, 1 to 5 for a technician tab.
bool FichaEmpresa::comprobarIdentificador(const QString &limpio, int tecnico) const
{
    // This phrase is inserted into the question below: for tecnico 3 a bad NIF asks about "El
    // DNI/NIF del tècnic 3".
    const QString quien = tecnico == 0 ? QStringLiteral("de l'empresa")
                                       : QStringLiteral("del tècnic %1").arg(tecnico);
    QString pregunta;
    switch (JuzgarIdentificador(limpio)) {
    case JuicioIdentificador::Correcto:
        return true;
    // An empty text can arrive here for a technician: a DNI typed as "-" passes the emptiness
    // check in guardar but nothing is left of it after cleaning.
    case JuicioIdentificador::Vacio:
    case JuicioIdentificador::Longitud:
        pregunta = QStringLiteral("El DNI/NIF/NIE/CIF %1 no és correcte, vol continuar?").arg(quien);
        break;
    case JuicioIdentificador::NifIncorrecto:
        pregunta = QStringLiteral("El DNI/NIF %1 no és correcte, vol continuar?").arg(quien);
        break;
    case JuicioIdentificador::CifIncorrecto:
        pregunta = QStringLiteral("El CIF o NIE %1 no és correcte, vol continuar?").arg(quien);
        break;
    }
    // A wrong identifier is a warning, not a bar: answering yes returns true and the save goes on
    // with it.
    return Prompts::yesNo(pregunta, QStringLiteral("Error"), PromptIcon::Critical);
}

bool FichaEmpresa::guardar()
{
    // Checks and questions: nothing is written until they all pass.
    const QString dniEmpresa = LimpiarIdentificador(m_empresa.dniCif);
    // Tested after cleaning, so a company identifier of just "-" or "." counts as missing. Unlike
    // a wrong one, it cannot be accepted by a question.
    if (dniEmpresa.isEmpty()) {
        Prompts::error(QStringLiteral("El DNI/NIF/NIE/CIF de l'empresa és obligatori"), QStringLiteral("Error"));
        return false;
    }
    if (!comprobarIdentificador(dniEmpresa, 0))
        return false;

    // Holds the cleaned identifiers from the checks for the write further down. Skipped slots keep
    // an empty text, which is not used because their rows are deleted.
    std::array<QString, 5> dnis;
    for (int i = 0; i < 5; ++i) {
        const DatosTecnico &t = m_tecnicos.at(i);
        // An empty slot needs no checks. Past this point name, card and DNI are required, so a
        // slot that is partly filled in stops the save instead of being deleted later.
        if (t.vacio())
            continue;
        if (t.nombre.trimmed().isEmpty()) {
            Prompts::error(QStringLiteral("El Nom del tècnic és obligatori"), QString());
            return false;
        }
        if (t.carnet.trimmed().isEmpty()) {
            Prompts::error(QStringLiteral("El carnet del tècnic és obligatori. En el cas de no tenir-ne, "
                                          "introdueixi el DNI un altre cop"),
                           QString());
            return false;
        }
        if (t.dni.trimmed().isEmpty()) {
            Prompts::error(QStringLiteral("El Dni del tècnic és obligatori"), QString());
            return false;
        }
        dnis.at(i) = LimpiarIdentificador(t.dni);
        if (!comprobarIdentificador(dnis.at(i), i + 1))
            return false;
    }

    // The last way out before writing: any answer other than yes leaves the database and the boxes
    // untouched.
    if (Prompts::instance().show({QStringLiteral("Està segur que vol guardar les dades de l'empresa i del tècnic/s?"),
                                  QString(), PromptIcon::Information, PromptButtons::YesNo, true})
        != PromptAnswer::Yes)
        return false;

    FailureReport informe(kTitulo);
    // The company row.
    informe.attempt([&] {
        // Decides between editing row 1 and inserting it. The key is set only on the insert,
        // because the edit already finds the row by it.
        const bool existe =
            m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE IdEmpresa = ?"), {1}).toLongLong() > 0;
        RowWriter w(m_db, QStringLiteral("Empresa"));
        if (existe) {
            w.edit(QStringLiteral("IdEmpresa = ?"), {1});
        } else {
            w.addNew();
            w.set(QStringLiteral("IdEmpresa"), 1);
        }
        const DatosEmpresa &e = m_empresa;
        // Kept as a list so the loop below can give each column its own attempt. The address goes
        // in twice, as separate parts and joined in DireccionCompleta.
        const QList<QPair<QString, QString>> columnas{
            {QStringLiteral("Nombre"), e.nombre.trimmed()},
            {QStringLiteral("Dni"), dniEmpresa},
            {QStringLiteral("DireccionCompleta"), direccionCompleta(e)},
            {QStringLiteral("Calle"), e.calle.trimmed()},
            {QStringLiteral("Numero"), e.numero.trimmed()},
            {QStringLiteral("Piso"), e.piso.trimmed()},
            {QStringLiteral("Puerta"), e.puerta.trimmed()},
            {QStringLiteral("Poblacion"), e.poblacion.trimmed()},
            {QStringLiteral("CodigoPostal"), e.codigoPostal.trimmed()},
            {QStringLiteral("Provincia"), e.provincia.trimmed()},
            {QStringLiteral("Telefono"), LimpiarTelefono(e.telefono)},
            {QStringLiteral("Fax"), LimpiarTelefono(e.fax)},
            {QStringLiteral("Movil"), LimpiarTelefono(e.movil)},
            {QStringLiteral("Email"), e.email.trimmed()},
            {QStringLiteral("Registro"), formatoRegistro(e.registro)},
            {QStringLiteral("Compañia"), e.compania.trimmed()},
            {QStringLiteral("campo1"), QString()},
            {QStringLiteral("campo2"), QString()},
            {QStringLiteral("campo3"), QString()},
            {QStringLiteral("campo4"), QString()},
            {QStringLiteral("campo5"), QString()},
        };
        // A column the table lacks is skipped; the others are written.
        for (const auto &[columna, valor] : columnas)
            informe.attempt([&] { w.set(columna, valor); });
        // Reached even when columns were skipped, because the inner attempts keep those failures
        // from leaving the loop.
        w.update();
    });

    // The technicians: a complete slot is written, an empty one deleted.
    for (int i = 0; i < 5; ++i) {
        DatosTecnico &t = m_tecnicos.at(i);
        // The surname is not required. After the checks above, a slot that is not complete here is
        // an empty one.
        const bool completo =
            !t.nombre.trimmed().isEmpty() && !t.dni.trimmed().isEmpty() && !t.carnet.trimmed().isEmpty();
        if (!completo) {
            // For a slot that had no row the delete simply matches nothing.
            informe.attempt([&] { m_db.execute(QStringLiteral("DELETE FROM Tecnicos WHERE IdTecnico = ?"), {i + 1}); });
            continue;
        }
        // A missing surname becomes a single blank, in the box as well since t is a reference. It
        // is written untrimmed below, as trimming would empty it again.
        if (t.apellidos.trimmed().isEmpty())
            t.apellidos = QStringLiteral(" ");
        // If both flags are set, basica wins and "B" is stored.
        const QString categoria = t.basica ? QStringLiteral("B") : t.especialista ? QStringLiteral("E") : QString();
        informe.attempt([&] {
            const bool existe =
                m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Tecnicos WHERE IdTecnico = ?"), {i + 1}).toLongLong()
                > 0;
            RowWriter w(m_db, QStringLiteral("Tecnicos"));
            if (existe) {
                w.edit(QStringLiteral("IdTecnico = ?"), {i + 1});
            } else {
                w.addNew();
                w.set(QStringLiteral("IdTecnico"), i + 1);
            }
            w.set(QStringLiteral("Nombre"), t.nombre.trimmed());
            w.set(QStringLiteral("Apellidos"), t.apellidos);
            // The text stored is the very one that was judged, not a new reading of the box.
            w.set(QStringLiteral("Dni"), dnis.at(i));
            // Cleaned like the DNI, so a technician without a card who repeats "12.345.678-Z" gets
            // "12345678Z" in both columns.
            w.set(QStringLiteral("Carnet"), LimpiarIdentificador(t.carnet));
            w.set(QStringLiteral("Categoria"), categoria);
            w.update();
        });
    }
    informe.showIfFailed();
    Prompts::info(QStringLiteral("És necessari reiniciar l'aplicació per activar els canvis ..."), QString());
    return true;
}
