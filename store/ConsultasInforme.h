#pragma once

class Database;

// The saved queries of the report work tables are views. Each offers the rows
// of one work table with the project header's columns, under flat names: the
// project number once, as IdProyecto (the header's number, the work table's
// joined to it), and every other column under its own name.
//
//   ConsultaA                tempEsquema
//   ConsultaASubcuadro       tempEsquemaSub
//   ConsultaASubcuadroIga    tempEsquemaSubIga
//   ConsultaBMemoria         tempDetalleProyecto
//   ConsultaBMemSubcuadro    tempSubcuadro
//   ConsultaBMemSubcuadroIga tempSubcuadroIga
//
// The view ConsultaCabeceraMemoriaSubcuadroIga joins each optional sub-board's
// head row (CabeceraSubcuadroIga) with its rows of ConsultaBMemSubcuadroIga;
// a head row without calculation rows gives one row whose query columns are
// Null. The query's columns keep their names (IdProyecto is Null on such a
// row); the head's columns that the query also has are offered as
// "CabeceraSubcuadroIga_" and the name (CabeceraSubcuadroIga_SubCuadro,
// CabeceraSubcuadroIga_IdProyecto, ..._Disjuntor, ..._InterruptorSub,
// ..._DirectoReceptor), the others under their own names.

// Drops and creates the view from the head table's current columns.
void CrearVistaCabeceraMemoriaSubcuadroIga(Database &db);
