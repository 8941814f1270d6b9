#pragma once

#include <QString>
#include <QtGlobal>

class Database;
class Progreso;
struct ProyectoActual;
struct Sesion;

// The copy count typed in the copy window: an empty text and a text that is
// not a number give their messages ("Falta nº de copies", "Error en el nº
// de copies"); otherwise an empty text and the count.
QString ValidarNumeroCopias(const QString &texto, int &copias);

// The steps of copying: one per loader and one per saver of each copy.
inline int PasosCopia(int copias)
{
    return 7 * copias + 4;
}

// Makes `copias` copies of stored project `origen` under the next numbers
// of the counter, all or none, with the steps shown on `progreso`. True
// when the copies were written.
bool CopiarProyecto(Database &db, ProyectoActual &p, Sesion &s, qint16 origen, qint16 copias, Progreso &progreso);

// The closing message of the copy window: completion, or that no copy was
// made.
void MostrarFinCopia(bool correcto);
