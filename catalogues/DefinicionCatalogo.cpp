/*
 * Describes four catalogue tables as data (activities, IGAs, interior lines and receivers) and
 * turns such a description into the SQL that lists its table. Each crear function fills one
 * DefinicionCatalogo; the matching accessor calls it on first use and afterwards returns the same
 * constant object. The order of campos carries meaning: consultaLista selects the key first and
 * then the fields in that order, so field i lands in grid column i + 1.
 */
#include "catalogues/DefinicionCatalogo.h"

namespace {

// Sets only what every box has; required, numeric, upper-casing and alignment flags stay false and
// the options empty until the caller changes them. The four texts share a type, so swapping two of
// them still compiles.
CampoCatalogo campo(QString columna, QString titulo, QString caja, QString etiqueta, int ancho)
{
    CampoCatalogo c;
    c.columna = std::move(columna);
    c.titulo = std::move(titulo);
    c.caja = std::move(caja);
    c.etiqueta = std::move(etiqueta);
    c.ancho = ancho;
    return c;
}

// Built during static initialisation, so a definition that copies it must first be requested after
// that, not from another file's static object.
const QStringList kTensiones{QStringLiteral("230"), QStringLiteral("400")};

// Only the activity is required; the code may stay blank. Both are upper-cased on adding and on
// modifying.
DefinicionCatalogo crearDestinos()
{
    DefinicionCatalogo d;
    d.formulario = QStringLiteral("frmDestinos");
    d.titulo = QStringLiteral("Taula d'Activitats");
    d.tabla = QStringLiteral("Destinos");
    d.clave = QStringLiteral("IdDestino");
    d.tituloClave = QStringLiteral("CodiD");
    d.cajaClave = QStringLiteral("txtIdDestino");
    CampoCatalogo descripcion = campo(QStringLiteral("Descripcion"), QStringLiteral("Activitat"),
                                      QStringLiteral("txtDestinos"), QStringLiteral("Activitat"), 4000);
    descripcion.obligatorio = true;
    descripcion.mayusculasAlta = descripcion.mayusculasCambio = true;
    CampoCatalogo codigo = campo(QStringLiteral("Codigo"), QStringLiteral("Codi"), QStringLiteral("txtCodigo"),
                                 QStringLiteral("Codi"), 1500);
    codigo.mayusculasAlta = codigo.mayusculasCambio = true;
    d.campos = {descripcion, codigo};
    d.orden = {QStringLiteral("Descripcion")};
    d.entidad = QStringLiteral("Activitat");
    // Ends in spaces because the row's value follows it in the question.
    d.textoConfirmacion = QStringLiteral("Atenció, l'Activitat  ");
    d.avisoAfegit = QStringLiteral("Activitat Afegida");
    d.avisoActualitzat = QStringLiteral("Activitat Actualitzada");
    d.avisoEliminat = QStringLiteral("Activitat Eliminada");
    d.modal = false;
    return d;
}

DefinicionCatalogo crearIgas()
{
    DefinicionCatalogo d;
    d.formulario = QStringLiteral("frmIgas");
    d.titulo = QStringLiteral("Taula de IGA's");
    d.tabla = QStringLiteral("Igas");
    d.clave = QStringLiteral("IdIga");
    d.tituloClave = QStringLiteral("Codi");
    d.cajaClave = QStringLiteral("txtIdIga");
    CampoCatalogo iga = campo(QStringLiteral("Descripcion"), QStringLiteral("Iga"), QStringLiteral("txtIgas"),
                              QStringLiteral("Iga"), 1300);
    iga.numerico = true;
    iga.derecha = true;
    CampoCatalogo tension = campo(QStringLiteral("Tension"), QStringLiteral("Tensió"), QStringLiteral("cboTensio"),
                                  QStringLiteral("Tensió"), 1300);
    tension.numerico = true;
    tension.derecha = true;
    tension.opciones = kTensiones;
    CampoCatalogo tipo = campo(QStringLiteral("Tipo"), QStringLiteral("Tipus"), QStringLiteral("cboTipus"),
                               QStringLiteral("Tipus"), 1300);
    tipo.opciones = {QStringLiteral("M"), QStringLiteral("T")};
    CampoCatalogo seccion = campo(QStringLiteral("Seccion"), QStringLiteral("Secció"), QStringLiteral("txtSeccio"),
                                  QStringLiteral("Secció"), 3000);
    // Only the modify flag is set: a section typed as 6mm keeps its case when added and becomes
    // 6MM when the row is modified.
    seccion.mayusculasCambio = true;
    d.campos = {iga, tension, tipo, seccion};
    // The list holds copies of the fields, so the flag is set on its elements; changing the local
    // variables at this point would have no effect.
    for (CampoCatalogo &c : d.campos)
        c.obligatorio = true;
    // Tipo takes no part, so rows equal in these three columns come in no fixed order.
    d.orden = {QStringLiteral("Descripcion"), QStringLiteral("Tension"), QStringLiteral("Seccion")};
    d.entidad = QStringLiteral("Iga");
    d.textoConfirmacion = QStringLiteral("Atenció, l'Iga  ");
    d.avisoAfegit = QStringLiteral("Iga Afegit");
    d.avisoActualitzat = QStringLiteral("Iga Actualitzat");
    d.avisoEliminat = QStringLiteral("Iga Eliminat");
    // The only one of the four definitions that turns this on.
    d.marcaIgas = true;
    d.modal = true;
    return d;
}

DefinicionCatalogo crearLineasInteriores()
{
    DefinicionCatalogo d;
    d.formulario = QStringLiteral("frmLineasInteriores");
    d.titulo = QStringLiteral("Taula de Línies Interiors");
    d.tabla = QStringLiteral("LineasInteriores");
    d.clave = QStringLiteral("IdLineaInterior");
    d.tituloClave = QStringLiteral("Codi");
    d.cajaClave = QStringLiteral("txtIdPia");
    // Descripcion is the first field of all four catalogues but has a different title in each, so
    // look fields up by column, not by title.
    CampoCatalogo pia = campo(QStringLiteral("Descripcion"), QStringLiteral("Pia"), QStringLiteral("txtPia"),
                              QStringLiteral("Pia"), 1300);
    pia.numerico = true;
    pia.derecha = true;
    CampoCatalogo seccion = campo(QStringLiteral("Seccion"), QStringLiteral("Secció"), QStringLiteral("txtSeccio"),
                                  QStringLiteral("Secció"), 3000);
    seccion.mayusculasCambio = true;
    CampoCatalogo tension = campo(QStringLiteral("Tension"), QStringLiteral("Tensió"), QStringLiteral("cboTensio"),
                                  QStringLiteral("Tensió"), 1300);
    tension.numerico = true;
    tension.derecha = true;
    tension.opciones = kTensiones;
    d.campos = {pia, seccion, tension};
    for (CampoCatalogo &c : d.campos)
        c.obligatorio = true;
    // Differs from the grid order: the voltage is the last column shown but is compared before the
    // section.
    d.orden = {QStringLiteral("Descripcion"), QStringLiteral("Tension"), QStringLiteral("Seccion")};
    d.entidad = QStringLiteral("Línea Interior");
    d.textoConfirmacion = QStringLiteral("Atenció, la Línea Interior  ");
    d.avisoAfegit = QStringLiteral("Línea Interior Afegida");
    d.avisoActualitzat = QStringLiteral("Línea Interior Actualitzada");
    d.avisoEliminat = QStringLiteral("Línea Interior Eliminada");
    d.modal = true;
    return d;
}

DefinicionCatalogo crearReceptores()
{
    DefinicionCatalogo d;
    d.formulario = QStringLiteral("frmReceptores");
    d.titulo = QStringLiteral("Taula de Receptors");
    d.tabla = QStringLiteral("Receptores");
    d.clave = QStringLiteral("IdReceptor");
    d.tituloClave = QStringLiteral("Codi");
    d.cajaClave = QStringLiteral("txtIdReceptor");
    CampoCatalogo receptor = campo(QStringLiteral("Descripcion"), QStringLiteral("Descripció"),
                                   QStringLiteral("txtReceptores"), QStringLiteral("Receptor"), 4500);
    receptor.obligatorio = true;
    // The reverse of the Seccion fields: upper-cased when added, left as typed when modified.
    receptor.mayusculasAlta = true;
    d.campos = {receptor};
    d.orden = {QStringLiteral("Descripcion")};
    d.entidad = QStringLiteral("Receptor");
    d.textoConfirmacion = QStringLiteral("Atenció, el Receptor  ");
    d.avisoAfegit = QStringLiteral("Receptor Afegit");
    d.avisoActualitzat = QStringLiteral("Receptor Actualitzat");
    d.avisoEliminat = QStringLiteral("Receptor Eliminat");
    d.modal = false;
    return d;
}

// Quoting lets accented titles such as Tensió serve as aliases. The name goes in unchanged, so it
// must not contain a double quote itself.
QString citado(const QString &nombre)
{
    return QLatin1Char('"') + nombre + QLatin1Char('"');
}

} // namespace

// For receptores() this gives SELECT "IdReceptor" AS "Codi", "Descripcion" AS "Descripció" FROM
// "Receptores" ORDER BY "Descripcion" COLLATE CATALAN. The orden list must not be empty, or the
// statement would end in a bare ORDER BY.
QString DefinicionCatalogo::consultaLista() const
{
    QStringList columnas{citado(clave) + QStringLiteral(" AS ") + citado(tituloClave)};
    for (const CampoCatalogo &c : campos)
        columnas.append(citado(c.columna) + QStringLiteral(" AS ") + citado(c.titulo));
    // Names sort as a reader expects, accents and case aside; numbers as numbers.
    QStringList ordenCitado;
    // CATALAN is not built into SQLite and must be registered on the connection that runs the
    // query. A collation affects only text, so values stored as numbers still sort by size, 40
    // before 100.
    for (const QString &o : orden)
        ordenCitado.append(citado(o) + QStringLiteral(" COLLATE CATALAN"));
    // The single call with three arguments fills all the markers in one pass, so a percent sign
    // inside a name is not taken for a marker.
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(columnas.join(QStringLiteral(", ")), citado(tabla), ordenCitado.join(QStringLiteral(", ")));
}

// Ignores case, as SQLite does with column names. In igas(), "tension" gives 1, which is grid
// column 2; the key is not among campos and gives -1.
int DefinicionCatalogo::indiceCampo(const QString &columna) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].columna.compare(columna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The static local is built on the first call and lives until the program ends, so callers may
// keep the reference; the other three accessors work alike.
const DefinicionCatalogo &DefinicionCatalogo::destinos()
{
    static const DefinicionCatalogo d = crearDestinos();
    return d;
}

const DefinicionCatalogo &DefinicionCatalogo::igas()
{
    static const DefinicionCatalogo d = crearIgas();
    return d;
}

const DefinicionCatalogo &DefinicionCatalogo::lineasInteriores()
{
    static const DefinicionCatalogo d = crearLineasInteriores();
    return d;
}

const DefinicionCatalogo &DefinicionCatalogo::receptores()
{
    static const DefinicionCatalogo d = crearReceptores();
    return d;
}

// Builds any definition not yet requested. The pointers lead to the accessors' own static objects:
// they are the same on each call and must not be deleted.
QList<const DefinicionCatalogo *> DefinicionCatalogo::todas()
{
    return {&destinos(), &igas(), &lineasInteriores(), &receptores()};
}
