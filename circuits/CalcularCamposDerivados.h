#pragma once

#include <QString>
#include <QtGlobal>

class Database;
struct ProyectoActual;

// Derives p.derivados from the project, the values a save writes beside
// the typed ones: the technician's name (from Tecnicos), the power to
// contract, the derivation line's sections and SeccionDImm; on each
// main-board line TipoTensionPia, CosPia, MomentPia, CtotalPia and the two
// conductor sections; on each sub-board of either kind CosDisjuntor, the
// feeder's sections, and on its lines CosSub, CaidaTotalSub and the two
// conductor sections. A value that cannot be derived keeps its failure,
// for the saver that writes it to report. Run just before the savers.
void CalcularCamposDerivados(Database &db, ProyectoActual &p);

// The power to contract, kW, from the power-control switch rating I (A),
// the derivation section and the supply voltage V: single-phase I·V/1000
// for a two-conductor section at 230 V, else three-phase I·√3·V/1000; when
// the section does not begin with a digit, single-phase at 230 V and
// three-phase at 400 V.
double PotenciaContractar(double icpm, const QString &seccionDerivacion, qint16 tensionInstalacion);

// The phase section of the derivation line for SeccionDImm: the text
// between the first "x" (either case) and the first "+", trimmed. Throws 5
// when the "+" is missing or stands before the "x".
QString SeccionDImm(const QString &seccionDerivacion);
