#pragma once

#include <QtGlobal>
#include <optional>

// Voltage codes of a differential: 230 single-phase, 400 three-phase,
// 232 "230 III", 231 "230 IV", 0 none chosen.
constexpr int kTension230 = 230;
constexpr int kTension400 = 400;
constexpr int kTension230IV = 231;
constexpr int kTension230III = 232;

// The code of the differential's selected voltage option (0 when none).
int CodigoTension(bool opt230, bool opt400, bool opt230IV, bool opt230III);

// Voltage and system of a line.
struct FaseLinea
{
    int tension = 0; // V
    bool trifasica = false;
    bool operator==(const FaseLinea &) const = default;
};

// The phase rule of a line: its voltage and system from its differential's
// voltage code and its own flags. MonoA400 is read only under 400; the two
// 230 three-phase flags only under "230 III"/"230 IV", D230a230Tri first.
// Empty when the differential has no voltage chosen.
std::optional<FaseLinea> ReglaFase(int codigoTension, bool monoA400, bool d133a230Tri, bool d230a230Tri);
