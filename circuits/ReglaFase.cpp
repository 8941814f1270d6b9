#include "circuits/ReglaFase.h"

int CodigoTension(bool opt230, bool opt400, bool opt230IV, bool opt230III)
{
    if (opt230)
        return kTension230;
    if (opt400)
        return kTension400;
    if (opt230IV)
        return kTension230IV;
    if (opt230III)
        return kTension230III;
    return 0;
}

std::optional<FaseLinea> ReglaFase(int codigoTension, bool monoA400, bool d133a230Tri, bool d230a230Tri)
{
    switch (codigoTension) {
    case kTension230:
        return FaseLinea{230, false};
    case kTension400:
        return monoA400 ? FaseLinea{230, false} : FaseLinea{400, true};
    case kTension230III:
    case kTension230IV:
        if (d230a230Tri)
            return FaseLinea{230, false};
        if (d133a230Tri)
            return FaseLinea{133, false};
        return FaseLinea{230, true};
    default:
        return std::nullopt;
    }
}
