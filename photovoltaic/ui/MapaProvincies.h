#pragma once

#include <span>

// Spain's provinces and main towns as the solar map draws them, in
// thousandths of a degree (longitude, latitude). Written by
// scripts/make_mapa_zones.py from the Instituto Geográfico Nacional's
// reference vector data (CC BY 4.0).
struct ProvinciaMapa
{
    const char *codi; // INE code, "08"
    const char *nom;  // as the source names it, UTF-8
    std::span<const int> anells; // points in each ring, in order
    std::span<const int> punts;  // longitude, latitude of every ring's points
};

struct PoblacioMapa
{
    const char *nom;       // UTF-8
    const char *provincia; // INE code of its province
    int longitud;
    int latitud;
};

std::span<const ProvinciaMapa> ProvinciesMapa();
std::span<const PoblacioMapa> PoblacionsMapa();
