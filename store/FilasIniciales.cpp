#include "platform/Database.h"
#include "store/EsquemaBase.h"

// The rows that ship in the database: uses of premises, general-switch
// ratings with the individual derivation line they need, interior-line
// breaker ratings with the cable they protect (as the low-voltage regulation
// sizes dwelling circuits), receivers, the empty company row and the project
// counter. The upgrade then adds the 230 V three-phase general switches and
// the receiver "RENTAVAIXELLES".

namespace {

struct Destino
{
    int id;
    const char *descripcion;
    const char *codigo;
};

// Row 16 is the one whose code the upgrade sets to "03" in older files.
const Destino kDestinos[] = {
    {1, "HABITATGE", "01"},
    {2, "SERVEIS COMUNS D'EDIFICI D'HABITATGES", "02"},
    {3, "INDÚSTRIA", "03"},
    {4, "LOCAL COMERCIAL", "04"},
    {5, "OFICINES", "05"},
    {6, "LOCAL DE PÚBLICA CONCURRÈNCIA", "06"},
    {7, "APARCAMENT", "07"},
    {8, "ENLLUMENAT EXTERIOR", "08"},
    {9, "PISCINA", "09"},
    {10, "LOCAL AMB RISC D'INCENDI O EXPLOSIÓ", "10"},
    {11, "INSTAL·LACIÓ PROVISIONAL D'OBRA", "11"},
    {12, "FIRES I ESTANDS", "12"},
    {13, "ESTABLIMENT AGRÍCOLA O HORTÍCOLA", "13"},
    {14, "RECÀRREGA DE VEHICLE ELÈCTRIC", "14"},
    {15, "LOCAL MULLAT", "15"},
    {16, "TALLER", "03"},
    {17, "NAU INDUSTRIAL", "03"},
};

struct Iga
{
    double rating;
    int tension;
    const char *tipo;
    const char *seccion;
};

// Individual derivation line: at least 6 mm² (ITC-BT-15), protective
// conductor as ITC-BT-18 (equal up to 16 mm², 16 mm² up to 35 mm²).
const Iga kIgas[] = {
    {0, 230, "M", "0X0+0TT"},     {10, 230, "M", "2X6+6TT"},    {16, 230, "M", "2X6+6TT"},
    {20, 230, "M", "2X6+6TT"},    {25, 230, "M", "2X10+10TT"},  {32, 230, "M", "2X10+10TT"},
    {40, 230, "M", "2X16+16TT"},  {50, 230, "M", "2X25+16TT"},  {63, 230, "M", "2X35+16TT"},
    {0, 400, "T", "0X0+0TT"},     {16, 400, "T", "4X6+6TT"},    {20, 400, "T", "4X6+6TT"},
    {25, 400, "T", "4X10+10TT"},  {32, 400, "T", "4X10+10TT"},  {40, 400, "T", "4X16+16TT"},
    {50, 400, "T", "4X16+16TT"},  {63, 400, "T", "4X25+16TT"},
};

struct Linea
{
    int rating;
    const char *seccion;
    int tension;
};

// Breaker rating and the cable it protects: 10 A 1,5 mm², 16 A 2,5 mm²,
// 20 A 4 mm², 25 A 6 mm² (ITC-BT-25), larger ratings by ITC-BT-19.
const Linea kLineas[] = {
    {6, "2x1,5+1,5TT", 230},  {10, "2x1,5+1,5TT", 230}, {16, "2x2,5+2,5TT", 230}, {20, "2x4+4TT", 230},
    {25, "2x6+6TT", 230},     {32, "2x6+6TT", 230},     {40, "2x10+10TT", 230},   {50, "2x16+16TT", 230},
    {63, "2x25+16TT", 230},
    {10, "4x1,5+1,5TT", 400}, {16, "4x2,5+2,5TT", 400}, {20, "4x4+4TT", 400},     {25, "4x6+6TT", 400},
    {32, "4x6+6TT", 400},     {40, "4x10+10TT", 400},   {50, "4x16+16TT", 400},   {63, "4x25+16TT", 400},
};

const char *const kReceptores[] = {
    "ENLLUMENAT", "PRESES DE CORRENT", "CUINA I FORN", "RENTADORA", "ESCALFADOR D'AIGUA",
    "PRESES BANY I CUINA", "CALEFACCIÓ", "AIRE CONDICIONAT", "ASSECADORA", "ENLLUMENAT EXTERIOR",
    "ENLLUMENAT D'EMERGÈNCIA", "MOTOR", "BOMBA", "ASCENSOR", "PORTA AUTOMÀTICA",
    "RECÀRREGA VEHICLE ELÈCTRIC", "AUTOMATITZACIÓ", "ALARMA", "FRIGORÍFIC", "SUBQUADRE",
};

} // namespace

void InsertarFilasIniciales(Database &db)
{
    for (const Destino &d : kDestinos)
        db.execute(QStringLiteral("INSERT INTO Destinos VALUES (?,?,?)"),
                   {d.id, QString::fromUtf8(d.descripcion), true});
    int id = 0;
    for (const Iga &g : kIgas)
        db.execute(QStringLiteral("INSERT INTO Igas VALUES (?,?,?,?,?,?)"),
                   {++id, g.rating, g.tension, QLatin1String(g.tipo), QLatin1String(g.seccion), true});
    id = 0;
    for (const Linea &l : kLineas)
        db.execute(QStringLiteral("INSERT INTO LineasInteriores VALUES (?,?,?,?,?)"),
                   {++id, l.rating, QLatin1String(l.seccion), l.tension, true});
    id = 0;
    for (const char *r : kReceptores)
        db.execute(QStringLiteral("INSERT INTO Receptores VALUES (?,?,?)"), {++id, QString::fromUtf8(r), true});

    QVariantList empresa{1};
    const int textColumns = int(db.tableColumns(QStringLiteral("Empresa")).size()) - 1;
    QStringList marks{QStringLiteral("?")};
    for (int i = 0; i < textColumns; ++i) {
        empresa.append(QString());
        marks.append(QStringLiteral("?"));
    }
    db.execute(QStringLiteral("INSERT INTO Empresa VALUES (%1)").arg(marks.join(QLatin1Char(','))), empresa);
    db.execute(QStringLiteral("INSERT INTO Contador (Id, ultimo) VALUES (1, 0)"));
}

void CompletarCodigosDestinos(Database &db)
{
    for (const Destino &d : kDestinos)
        db.execute(QStringLiteral("UPDATE Destinos SET Codigo = ? WHERE IdDestino = ? AND Codigo IS NULL"),
                   {QLatin1String(d.codigo), d.id});
}
