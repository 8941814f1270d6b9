#include "store/ActualizacionEsquema.h"

#include "platform/Database.h"

void ActualizarEsquema(Database &db)
{
    if (!db.isOpen())
        return;
    ActualizarBD02Ingeniero(db);
    ActualizarBD03SubcuadroIga(db);
    ActualizarBD04Poblaciones(db);
    ActualizarBD05SeccionDImm(db);
    ActualizarBD06Igas(db);
    ActualizarBD07Localidad(db);
    ActualizarBD08Contractada(db);
    ActualizarBD09TipoSPD(db);
    ActualizarBD10NIFTecnico(db);
    ActualizarBD11DifClasse(db);
    ActualizarBD12Fotovoltaica(db);
    ActualizarBD01Solicitante(db);
    ActualizarBD13IndicesInformes(db);
}
