#pragma once

class Database;
class ProtocoloSeccion;
struct EstadoSecciones;
struct ProyectoActual;
struct Sesion;

// What a section window works on: the in-memory project, the session, the
// section flags, the project form it reports to and the database it reads
// its lists from.
struct ContextoSeccion
{
    ProyectoActual &p;
    Sesion &s;
    EstadoSecciones &e;
    ProtocoloSeccion &protocolo;
    Database &db;

    // The program's own: proyectoActual(), sesion(), estadoSecciones(),
    // protocoloSeccion() and Database::shared().
    static ContextoSeccion global();
};
